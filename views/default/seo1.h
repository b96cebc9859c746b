#pragma once
// The SEO overview (organic rank, visibility and keyword counts) for one domain.
#include "views/page/overviewpage.h"

namespace views {

class DefaultSeo1 : public OverviewPage {
public:
    explicit DefaultSeo1(mod::App& app);
};

} // namespace views
