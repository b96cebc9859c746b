#pragma once
// The links overview of two domains side by side.
#include "views/page/overviewpage.h"

namespace views {

class ComparisonLinks1 : public OverviewPage {
public:
    explicit ComparisonLinks1(mod::App& app);
};

} // namespace views
