/*
 * Configures the shared overview page with the links fields for one domain.
 */
#include "links1.h"

namespace views {

DefaultLinks1::DefaultLinks1(mod::App& app)
    : OverviewPage(app, links1Fields(), false)
{
}

} // namespace views
