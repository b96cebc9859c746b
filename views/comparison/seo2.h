#pragma once
// The paid search overview (PPC rank, paid visibility, paid keyword counts and cost per
// click) for two domains side by side.
#include "views/page/overviewpage.h"

namespace views {

class ComparisonSeo2 : public OverviewPage {
public:
    explicit ComparisonSeo2(mod::App& app);
};

} // namespace views
