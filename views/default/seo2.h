#pragma once
// The paid search overview (PPC rank, paid visibility, paid keyword counts and cost per
// click) for one domain.
#include "views/page/overviewpage.h"

namespace views {

class DefaultSeo2 : public OverviewPage {
public:
    explicit DefaultSeo2(mod::App& app);
};

} // namespace views
