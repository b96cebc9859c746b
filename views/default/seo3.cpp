/*
 * Uses the shared visibility history page with its comparison mode off.
 */
#include "seo3.h"

namespace views {

DefaultSeo3::DefaultSeo3(mod::App& app)
    : HistoryPage(app, false)
{
}

} // namespace views
