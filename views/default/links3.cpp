/*
 * Gives ListPage the links3Table() columns in its one-domain form.
 */
#include "links3.h"

#include "views/page/listcolumns.h"

namespace views {

DefaultLinks3::DefaultLinks3(mod::App& app)
    : ListPage(app, links3Table(), false)
{
}

} // namespace views
