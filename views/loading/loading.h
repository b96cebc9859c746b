#pragma once
// The screen `loading`: stands between the start of an analysis and its first page. It
// loads the page "seo", turns its animation while it waits, and then either enters the
// first analysis page or shows "ERROR" with a message and goes back where the user came
// from. A rejected input comes here too, to show its message the same way.
#include "platform/core/timerset.h"
#include "platform/display/display.h"
#include "platform/scene/scene.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace mod {
class App;
}

namespace views {

class Loading : public platform::Scene {
public:
    static constexpr double FirstPollMs = 200;
    static constexpr double PollMs = 500;
    static constexpr double EnterMs = 1000;
    static constexpr double ErrorMs = 2000;

    explicit Loading(mod::App& app);
    ~Loading() override;

    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void destroy() override;
    bool goBack() override;

    platform::Text* title() const { return m_title; }
    platform::Text* message() const { return m_message; }
    platform::Sprite* animation() const { return m_animation; }

private:
    void poll();
    // offerSaved: a failure that a kept analysis can stand in for (offline, page time-out).
    void showError(const QString& text, bool offerSaved = false);
    // The link "Show saved analysis" when one is kept (views/loading/loading_saved.cpp); false: none.
    bool offerSavedAnalysis();
    void enter();
    // After an error: the screen the analysis was started from.
    void leaveAfterError();
    // The screen's one pending step: a new one replaces whatever was pending.
    void after(double ms, std::function<void()> fn);

    mod::App& m_app;
    platform::TimerSet m_timers;
    QPointer<platform::Sprite> m_animation;
    QPointer<platform::Text> m_title;
    QPointer<platform::Text> m_message;
    QPointer<platform::Group> m_savedLink;
};

} // namespace views
