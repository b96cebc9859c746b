#pragma once
// The domain's top rankings and its competitors, for one domain.
#include "views/page/listpage.h"

namespace views {

class DefaultSeo4 : public ListPage {
public:
    explicit DefaultSeo4(mod::App& app);
};

} // namespace views
