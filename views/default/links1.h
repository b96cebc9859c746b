#pragma once
// The links overview (links rank, backlinks, page strength, referring domains and class-C networks) for one domain.
#include "views/page/overviewpage.h"

namespace views {

class DefaultLinks1 : public OverviewPage {
public:
    explicit DefaultLinks1(mod::App& app);
};

} // namespace views
