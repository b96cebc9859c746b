/*
 * Gives ListPage the seo4Table() columns in its one-domain form.
 */
#include "seo4.h"

#include "views/page/listcolumns.h"

namespace views {

DefaultSeo4::DefaultSeo4(mod::App& app)
    : ListPage(app, seo4Table(), false)
{
}

} // namespace views
