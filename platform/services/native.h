#pragma once
// The phone's native services. On the desktop (the simulator) the outward ones (browser,
// store, share, vibration) are recorded, so tests and the automation runner can see them;
// openUrl also opens the system browser when a window is shown. Alerts and share sheets
// are states of their own here; the simulator's window draws them (platform/desktop).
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

struct SharedFile {
    QString path; // as the app wrote it
    QString type; // its media type, "application/pdf", "text/csv"
};

struct ShareRecord {
    QString message;
    QString url;
    QString image; // path as the app names it; may be empty
    QStringList excluded;
    std::vector<SharedFile> files; // documents handed over beside the picture
    QString answer;                // how its sheet was closed: a target, "Cancel"; empty while open
};

class Native {
public:
    Native(Stage& stage, Clock& clock, bool headless);
    ~Native();

    // A native alert; onButton gets the 1-based index of the button pressed. One alert is
    // open at a time; a second one waits until the first is answered. Nothing is drawn in
    // the display list; with a window the simulator draws the open alert over the screen.
    void showAlert(const QString& title, const QString& message, const QStringList& buttons,
                   std::function<void(int button)> onButton);
    bool alertOpen() const;
    AlertRecord openAlert() const; // empty record when none is open
    int queuedAlerts() const;      // waiting behind the open one
    // Presses a button of the open alert by its text; false when there is none such.
    bool pressAlertButton(const QString& text);
    // Closes the open alert without an answer (its callback does not run).
    void cancelAlert();

    // Opens a web address; false (and nothing recorded) when no application handles its
    // scheme, as for an app link to an app that is not installed.
    bool openUrl(const QString& url);
    const QStringList& openedUrls() const;
    // Schemes openUrl accepts; the simulator has a browser and a mail client only.
    void setOpenableSchemes(const QStringList& schemes);

    // Whether the system share sheet exists; true on iPhone and in the simulator.
    bool canShare() const;
    void setCanShare(bool on);
    // A share sheet with the given text, link and image; excluded activity types are
    // recorded. Does nothing where canShare() is false. The sheet stays open until it is
    // answered; a new share closes an open one first (answered "Cancel").
    void share(const QString& message, const QString& url, const QStringList& excluded, const QString& image = {});
    // A share sheet with documents the app wrote (a report, lists).
    void shareFiles(const QString& message, const QString& url, const std::vector<SharedFile>& files);
    const std::vector<ShareRecord>& shares() const;
    bool shareSheetOpen() const;
    // What the sheet offers besides "Cancel".
    static QStringList shareTargets();
    // Closes the open sheet with a target or "Cancel" (any case); false when none is open or
    // there is no such choice. "Copy" puts the address on the clipboard.
    bool answerShareSheet(const QString& choice);

    // Runs whenever the open alert or share sheet changes: the simulator redraws them.
    void setOnPresentedChange(std::function<void()> fn);
    void openStorePage(const QString& storeId);
    void showRatingPrompt(const QString& storeId);
    void vibrate();
    // Ends the application from the event loop, after the current handler has returned.
    void exitApp();
    // Every outward action in order, e.g. "openUrl https://...", "vibrate", "share ...".
    const QStringList& actions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
