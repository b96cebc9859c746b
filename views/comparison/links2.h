#pragma once
// The backlinks of two domains, one block per domain.
#include "views/page/listpage.h"

namespace views {

class ComparisonLinks2 : public ListPage {
public:
    explicit ComparisonLinks2(mod::App& app);
};

} // namespace views
