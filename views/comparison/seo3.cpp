/*
 * Turns on the comparison mode of the shared visibility history page.
 */
#include "seo3.h"

namespace views {

ComparisonSeo3::ComparisonSeo3(mod::App& app)
    : HistoryPage(app, true)
{
}

} // namespace views
