/*
 * Feeds the paid search fields to the shared overview page, comparing two domains.
 */
#include "seo2.h"

namespace views {

ComparisonSeo2::ComparisonSeo2(mod::App& app)
    : OverviewPage(app, seo2Fields(), true)
{
}

} // namespace views
