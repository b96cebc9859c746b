#pragma once
// The top rankings and the competitors of two domains, one block per domain in each list.
#include "views/page/listpage.h"

namespace views {

class ComparisonSeo4 : public ListPage {
public:
    explicit ComparisonSeo4(mod::App& app);
};

} // namespace views
