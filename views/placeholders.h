#pragma once
// Screens that stand in until their real ones exist: analysis pages that only show their
// title in the header, empty overlays that close with the back key, and plain screens.
#include "views/analysispage.h"

#include "platform/scene.h"

namespace mod {
class App;
}

namespace views {

class PlaceholderPage : public AnalysisPage {
public:
    PlaceholderPage(mod::App& app, const QString& page, bool comparison);

protected:
    void build() override {}
};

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
