#pragma once
// The screen `home`, where every analysis starts: the turning logo and the title, the
// domain input (one field, or two in comparison mode) with its go button, the country
// choice with its picker, the way to the bookmarks, the mode switch and the carousel. It is
// made once and never discarded, so what the user typed, the mode and the carousel's page
// last for the whole run.
#include "mod/kit/kit.h"
#include "mod/flow/homescreen.h"
#include "platform/core/timerset.h"
#include "platform/display/display.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"
#include "views/overlays/privacypolicy.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mod {
class App;
class Carousel;
class InputField;
} // namespace mod

namespace views {

class Home : public platform::Scene, public mod::HomeScreen {
public:
    static constexpr double TitleDelayMs = 1000;
    static constexpr double TitleMs = 1000;
    static constexpr double SubtitleAfterMs = 400;
    static constexpr double LogoTurnAfterMs = 600;
    static constexpr double PickerOpenMs = 800;
    static constexpr double PickerCloseMs = 400;
    static constexpr double MenuSlideMs = 300;

    explicit Home(mod::App& app);
    ~Home() override;

    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;

    // What the overlays above ask of home.
    void hideAllTextfields() override;
    // Shows the fields of the current mode with the divider and mode text to match.
    void showHomeTextfields() override;
    // Puts the domain into the single field and switches to single mode first.
    void showHomeTextfields(const QString& domain);
    void pauseCarousel() override;
    void resumeCarousel() override;
    // What the modules ask of home.
    void addUpdate() override;
    void setDomain(const QString& domain) override;
    // The title comes in a second later, unless the country picker is open by then.
    void startHomeAnimation() override;
    void showCountry(const QString& code) override;
    // Ends the title animation where it would end.
    void finishHomeAnimation();

    // The go button: a sign-out by the service word, or the start of an analysis.
    void go();
    // Single domain <-> comparison, keeping the typed domain.
    void toggleMode();
    void openCountryCode();
    void hideCountryCode();
    bool goBack() override;
    void chooseCountry(const QString& code);
    // The next domain of the test list, with a random country (test mode).
    void unittestAnalyze();
    // The logo's turn on iPhone, unless it is turning.
    void turnLogo();

    // --- what other screens and tests reach
    mod::Carousel* carousel() const { return m_carousel.get(); }
    const mod::SmallButton& countrycode() const { return m_countrycode; }
    bool pickerOpen() const { return m_countrycode.active; }
    mod::InputField* seoField() const { return m_seo; }
    mod::InputField* comparisonField(int which) const { return which == 1 ? m_comparison1 : m_comparison2; }
    platform::Text* modeText() const { return m_modeText; }
    platform::Image* divider() const { return m_divider; }
    platform::Image* goButton() const { return m_goButton; }
    platform::Group* content() const { return m_content; }
    platform::Group* picker() const { return m_picker; }
    platform::Group* title() const { return m_title; }
    platform::Image* subtitle() const { return m_subtitle; }
    platform::Sprite* logo() const { return m_logo; }
    int unittestCounter() const { return m_unittestCounter; }

private:
    bool tall() const;
    void buildLogo(platform::Group* parent);
    void buildTitle(platform::Group* parent);
    void buildInput(platform::Group* parent);
    void buildCountryRow(platform::Group* parent);
    void buildCarousel(platform::Group* parent);
    void buildPicker();
    // The home start-up sequence: the carousel's pages, the policy, the update check.
    void init();
    void showModeFields();
    void dismissKeyboard();
    bool pickerSwipe(const platform::TouchEvent& e);

    mod::App& m_app;
    platform::Tweens& m_tweens;
    // The screen's timers, cancelled as a whole before the title animation starts and when
    // home goes. Hiding home leaves them: home is never discarded, and a title that is
    // under way when the user leaves is complete on return.
    platform::TimerSet m_timers;
    platform::Clock::TimerId m_subtitleTimer = 0;
    std::vector<platform::Tweens::Id> m_titleTweens;

    QPointer<platform::Group> m_content; // everything but the picker; slides left for it
    QPointer<platform::Sprite> m_logo;   // the turning logo (not on Android)
    QPointer<platform::Group> m_title;
    QPointer<platform::Image> m_subtitle;
    double m_titleY = 0, m_subtitleY = 0;
    QPointer<platform::Image> m_inputBg;
    QPointer<platform::Image> m_divider;
    QPointer<platform::Image> m_goButton;
    mod::InputField* m_seo = nullptr; // owned by the registry
    mod::InputField* m_comparison1 = nullptr;
    mod::InputField* m_comparison2 = nullptr;
    mod::SmallButton m_countrycode;
    QPointer<platform::Text> m_modeText;
    std::unique_ptr<mod::Carousel> m_carousel;

    QPointer<platform::Group> m_picker;
    QPointer<platform::Group> m_pickerHeader;
    QPointer<platform::Group> m_pickerList;
    bool m_pickerSwiped = false;
    int m_unittestCounter = 0;
};

} // namespace views
