/*
 * Gives ListPage the links2Table() columns in its two-domain form.
 */
#include "links2.h"

#include "views/page/listcolumns.h"

namespace views {

ComparisonLinks2::ComparisonLinks2(mod::App& app)
    : ListPage(app, links2Table(), true)
{
}

} // namespace views
