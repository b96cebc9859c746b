#pragma once
// The help layer: a dark translucent sheet over the analysis page with the entries of that
// page in a scrolling list. The header's help button opens and closes it; it is `active`
// exactly while the layer exists.
#include "platform/scene/scene.h"
#include "platform/input/scrollview.h"

#include <QPointer>

namespace mod {
class App;
}

namespace views {

class Help : public platform::Scene {
public:
    explicit Help(mod::App& app);

    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;

    // The page whose entries are shown, read once at creation.
    const QString& page() const { return m_page; }
    platform::ScrollView* scroller() const { return m_scroller; }

    static constexpr double TitleSize = 18;
    static constexpr double TextSize = 14;

private:
    mod::App& m_app;
    QString m_page;
    QPointer<platform::ScrollView> m_scroller;
};

} // namespace views
