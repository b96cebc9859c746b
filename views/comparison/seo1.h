#pragma once
// The SEO overview (organic rank, visibility and keyword counts) for two domains side by side.
#include "views/page/overviewpage.h"

namespace views {

class ComparisonSeo1 : public OverviewPage {
public:
    explicit ComparisonSeo1(mod::App& app);
};

} // namespace views
