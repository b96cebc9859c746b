#pragma once
// The phone's native services. On the desktop (the simulator) the outward ones (browser,
// store, share, vibration) are recorded, so tests and the automation runner can see them;
// openUrl also opens the system browser when a window is shown.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Stage;
class Clock;

struct AlertRecord {
    QString title;
    QString message;
    QStringList buttons;
};

class Native {
public:
    Native(Stage& stage, Clock& clock, bool headless);
    ~Native();

    // A native alert; onButton gets the 1-based index of the button pressed. One alert is
    // open at a time; a second one waits until the first is answered.
    void showAlert(const QString& title, const QString& message, const QStringList& buttons,
                   std::function<void(int button)> onButton);
    bool alertOpen() const;
    AlertRecord openAlert() const;
    // Presses a button of the open alert by its text; false when there is none such.
    bool pressAlertButton(const QString& text);
    void cancelAlert();

    void openUrl(const QString& url);
    const QStringList& openedUrls() const;

    bool canShare() const;
    // A share sheet with the given text and link; excluded activity types are recorded.
    void share(const QString& message, const QString& url, const QStringList& excluded);
    void openStorePage(const QString& storeId);
    void showRatingPrompt(const QString& storeId);
    void vibrate();
    void exitApp(); // ends the application
    // Every outward action in order, e.g. "openUrl https://...", "vibrate", "share ...".
    const QStringList& actions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
