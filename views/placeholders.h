#pragma once
// Screens that stand in until their real ones exist: empty overlays that close with the
// back key, and plain screens.
#include "platform/scene/scene.h"

namespace mod {
class App;
}

namespace views {

// An empty modal overlay; the back key closes it.
class PlaceholderOverlay : public platform::Scene {
public:
    PlaceholderOverlay(mod::App& app, const QString& page);
    void showDid(const platform::SceneParams&) override;
    void destroy() override;

private:
    mod::App& m_app;
    QString m_page;
};

// An empty screen one step from home ("bookmarks"), or home itself.
class PlaceholderScreen : public platform::Scene {
public:
    PlaceholderScreen(mod::App& app, const QString& page);
    void showWill(const platform::SceneParams&) override;
    void showDid(const platform::SceneParams&) override;

private:
    mod::App& m_app;
    QString m_page;
};

} // namespace views
