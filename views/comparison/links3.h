#pragma once
// The top anchor texts and linked pages of two domains, one block per domain in each list.
#include "views/page/listpage.h"

namespace views {

class ComparisonLinks3 : public ListPage {
public:
    explicit ComparisonLinks3(mod::App& app);
};

} // namespace views
