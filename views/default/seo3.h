#pragma once
// The visibility history for one domain: its organic and paid visibility.
#include "views/page/historypage.h"

namespace views {

class DefaultSeo3 : public HistoryPage {
public:
    explicit DefaultSeo3(mod::App& app);
};

} // namespace views
