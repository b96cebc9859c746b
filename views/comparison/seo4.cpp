/*
 * Gives ListPage the seo4Table() columns in its two-domain form.
 */
#include "seo4.h"

#include "views/page/listcolumns.h"

namespace views {

ComparisonSeo4::ComparisonSeo4(mod::App& app)
    : ListPage(app, seo4Table(), true)
{
}

} // namespace views
