#pragma once
// The visibility history for two domains side by side, organic or paid.
#include "views/page/historypage.h"

namespace views {

class ComparisonSeo3 : public HistoryPage {
public:
    explicit ComparisonSeo3(mod::App& app);
};

} // namespace views
