/*
 * Runs the shared overview page on the SEO fields for one domain.
 */
#include "seo1.h"

namespace views {

DefaultSeo1::DefaultSeo1(mod::App& app)
    : OverviewPage(app, seo1Fields(), false)
{
}

} // namespace views
