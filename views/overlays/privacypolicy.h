#pragma once
// The privacy policy overlay `privacypolicy`: the policy in English or German over a dark
// veil, a language switch and the button that accepts it. Until the policy is accepted it
// opens at every start and the home screen keeps its text fields hidden.
#include "platform/display/display.h"
#include "platform/scene/scene.h"
#include "views/overlays/privacypolicy_text.h"

#include <QPointer>

namespace mod {
class App;
}

namespace platform {
class ScrollView;
}

namespace views {

class PrivacyPolicy : public platform::Scene {
public:
    explicit PrivacyPolicy(mod::App& app);
    ~PrivacyPolicy() override;

    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;
    bool goBack() override;

    // Lays the policy out again in that language, from the top (also for the one shown).
    void switchLanguage(PolicyLanguage language);
    // Records the acceptance and closes the overlay.
    void accept();

    PolicyLanguage language() const { return m_language; }
    platform::ScrollView* scroller() const { return m_scroller; }
    platform::Text* label(PolicyLanguage language) const;
    platform::Image* agreeButton() const { return m_agree; }

private:
    void build();
    // Draws the entries from y on; returns the y under the last one.
    double layoutText(platform::Group* content, double width, double y);

    mod::App& m_app;
    PolicyLanguage m_language = PolicyLanguage::English;
    QPointer<platform::Rect> m_veil;
    QPointer<platform::ScrollView> m_scroller;
    QPointer<platform::Text> m_en;
    QPointer<platform::Text> m_de;
    QPointer<platform::Image> m_agree;
};

} // namespace views
