/*
 * Configures the shared overview page with the links fields for two domains.
 */
#include "links1.h"

namespace views {

ComparisonLinks1::ComparisonLinks1(mod::App& app)
    : OverviewPage(app, links1Fields(), true)
{
}

} // namespace views
