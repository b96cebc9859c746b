/*
 * Gives ListPage the links2Table() columns in its one-domain form.
 */
#include "links2.h"

#include "views/page/listcolumns.h"

namespace views {

DefaultLinks2::DefaultLinks2(mod::App& app)
    : ListPage(app, links2Table(), false)
{
}

} // namespace views
