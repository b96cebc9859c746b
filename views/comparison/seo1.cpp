/*
 * Runs the shared overview page on the SEO fields, comparing two domains.
 */
#include "seo1.h"

namespace views {

ComparisonSeo1::ComparisonSeo1(mod::App& app)
    : OverviewPage(app, seo1Fields(), true)
{
}

} // namespace views
