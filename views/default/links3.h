#pragma once
// The domain's top anchor texts and its most linked pages.
#include "views/page/listpage.h"

namespace views {

class DefaultLinks3 : public ListPage {
public:
    explicit DefaultLinks3(mod::App& app);
};

} // namespace views
