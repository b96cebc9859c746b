#include "seo4.h"

#include "views/listspecs.h"

namespace views {

ComparisonSeo4::ComparisonSeo4(mod::App& app)
    : ListPage(app, seo4Spec(), true)
{
}

} // namespace views
