/*
 * Feeds the paid search fields to the shared overview page for one domain.
 */
#include "seo2.h"

namespace views {

DefaultSeo2::DefaultSeo2(mod::App& app)
    : OverviewPage(app, seo2Fields(), false)
{
}

} // namespace views
