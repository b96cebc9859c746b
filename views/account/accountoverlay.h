#pragma once
// What the login and registration overlays share: the dark veil that closes the keyboard,
// the close button, the group of form and lower area that slides up for an answer, the
// spinner that marks a running request with its poll, the e-mail check and the way over to
// the other overlay.
#include "mod/data/pages.h"
#include "platform/display/display.h"
#include "platform/scene/scene.h"
#include "platform/core/timerset.h"
#include "platform/scene/tween.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace mod {
class App;
class InputField;
} // namespace mod

namespace views {

// An address the web API can be sent: an "@" and a "." as the service asks, and nothing a
// query would carry wrongly (blanks, control characters) or that no mailbox has (over 254
// characters).
bool plausibleEmail(const QString& text);

class AccountOverlay : public platform::Scene {
public:
    static constexpr double FormTop = 13; // under the status bar

    AccountOverlay(mod::App& app, QString page);
    ~AccountOverlay() override;

    void showWill(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;
    bool goBack() override;

    // The close button: slides out to the right.
    void close();
    // Over to the other overlay (login <-> register), without a transition.
    void switchTo(mod::Page page);

    bool requestRunning() const { return m_spinner != nullptr; }
    platform::Group* group() const { return m_group; }

protected:
    // Veil, catcher, close button and the group, in that order; the form goes into group().
    // A screen reader finds the overlay as a dialog called spokenTitle.
    void buildFrame(const QString& spokenTitle);
    // A link of the kit tagged with this page that runs fn.
    platform::Group* link(platform::Group* parent, double x, double y, const QString& text, std::function<void()> fn,
                          double size = 14);
    // A picture centred on (x, y); with onBegin it is a button, called spokenName by a screen
    // reader, that reacts when a touch begins.
    platform::Image* picture(platform::Group* parent, const QString& path, double w, double h, double x, double y,
                             std::function<void()> onBegin = {}, const QString& spokenName = {});
    platform::Text* title(platform::Group* parent, const QString& text, double x, double y);
    platform::Text* body(platform::Group* parent, const QString& text, double y);

    // Shows the spinner beside the title and polls the page after 1000 ms, then every
    // 500 ms; done runs once with timedOut when the page is loaded or has timed out.
    void request(const QString& page, platform::Text* beside, std::function<void(bool timedOut)> done);
    void stopSpinner();

    // Slides the group up by the form's height (plus FormTop) and fades the lower part in.
    void slideUp(platform::DisplayObject* lower, double ms, QEasingCurve easing);
    // Slides the group back and fades the lower part out; then runs after.
    void slideBack(platform::DisplayObject* lower, std::function<void()> after);
    void jumpUp(platform::DisplayObject* lower);
    double formHeight() const { return m_formHeight; }
    void setFormHeight(double h) { m_formHeight = h; }
    double groupTop() const;

    mod::App& m_app;
    QString m_page;
    platform::Tweens& m_tweens;
    platform::TimerSet m_timers;
    QPointer<platform::Rect> m_veil;
    QPointer<platform::Image> m_closeButton;
    QPointer<platform::Group> m_group;
    QPointer<platform::Sprite> m_spinner;

private:
    double m_formHeight = 0;
};

} // namespace views
