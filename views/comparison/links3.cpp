/*
 * Gives ListPage the links3Table() columns in its two-domain form.
 */
#include "links3.h"

#include "views/page/listcolumns.h"

namespace views {

ComparisonLinks3::ComparisonLinks3(mod::App& app)
    : ListPage(app, links3Table(), true)
{
}

} // namespace views
