#pragma once
// The domain's backlinks, each opening its linking page.
#include "views/page/listpage.h"

namespace views {

class DefaultLinks2 : public ListPage {
public:
    explicit DefaultLinks2(mod::App& app);
};

} // namespace views
