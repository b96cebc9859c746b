/*
 * Keeps the state of native alerts and share sheets and logs outward actions as text. Alerts wait
 * in a queue whose front is the open one; answering or cancelling removes it and presents the
 * next. A share sheet is the last share record plus an open flag. Changes to either end in one
 * notifier, which first updates the stage's accessible alert and then runs the change callback, so
 * a listener finds both up to date.
 */
#include "platform/services/native.h"

#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <deque>

namespace platform {

struct Native::Impl {
    struct Alert {
        AlertRecord record;
        std::function<void(int)> onButton;
    };

    Stage& stage;
    Clock& clock;
    bool headless;
    bool canShare = true;
    QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    std::deque<Alert> alerts; // the front one is open
    // Whether the front alert has been announced; cleared whenever the front is removed, so that
    // the next one can be presented.
    bool frontShown = false;
    // While true, shares is not empty and its last record has no answer yet.
    bool sheetOpen = false; // the last of shares
    std::function<void()> onChange;
    QStringList urls;
    QStringList actions;
    std::vector<ShareRecord> shares;

    Impl(Stage& s, Clock& c, bool h)
        : stage(s)
        , clock(c)
        , headless(h)
    {
    }

    void presentFront();
    void changed() const;
    // A new sheet closes an open one first, as the phone shows one at a time.
    void openSheet(ShareRecord r)
    {
        if (sheetOpen)
            shares.back().answer = QStringLiteral("Cancel");
        shares.push_back(std::move(r));
        sheetOpen = true;
    }
    void answer(int button);
};

void Native::Impl::presentFront()
{
    // An alert queued behind an open one stops here, so it causes no change notification until its
    // turn.
    if (frontShown || alerts.empty())
        return;
    frontShown = true;
    changed();
}

void Native::Impl::changed() const
{
    if (alerts.empty() || !frontShown) {
        setAccessibleAlert(stage, {}, {}, {}, {});
    } else {
        const AlertRecord& r = alerts.front().record;
        // The press handler has to change the queue, which this const method may not do through
        // its own pointer.
        auto* self = const_cast<Impl*>(this);
        setAccessibleAlert(stage, r.title, r.message, r.buttons, [self](const QString& button) {
            // Looked up again at the time of the press, as the front alert may have gone by then;
            // a text it does not have is ignored.
            const int i = self->alerts.empty() ? -1 : self->alerts.front().record.buttons.indexOf(button);
            if (i >= 0)
                self->answer(i + 1);
        });
    }
    if (onChange)
        onChange();
}

void Native::Impl::answer(int button)
{
    if (alerts.empty())
        return;
    // Taken off the queue before its callback runs, so the callback sees this alert as closed and
    // may show another without disturbing it.
    Alert a = std::move(alerts.front());
    alerts.pop_front();
    frontShown = false;
    // The callback may show another alert; it queues behind any that were waiting.
    if (a.onButton)
        a.onButton(button);
    presentFront();
    // With nothing left in the queue presentFront() returns early, so this call is what clears the
    // accessible alert and tells the listener.
    changed();
}

Native::Native(Stage& stage, Clock& clock, bool headless)
    : m_impl(std::make_unique<Impl>(stage, clock, headless))
{
}

Native::~Native()
{
    // The press handler given to the stage holds a raw pointer to the Impl, so it is withdrawn
    // before the Impl goes. The stage must therefore outlive this object.
    setAccessibleAlert(m_impl->stage, {}, {}, {}, {});
}

void Native::showAlert(const QString& title, const QString& message, const QStringList& buttons,
                       std::function<void(int)> onButton)
{
    m_impl->alerts.push_back({AlertRecord{title, message, buttons}, std::move(onButton)});
    m_impl->presentFront();
}

bool Native::alertOpen() const
{
    return !m_impl->alerts.empty();
}

AlertRecord Native::openAlert() const
{
    return m_impl->alerts.empty() ? AlertRecord{} : m_impl->alerts.front().record;
}

int Native::queuedAlerts() const
{
    // The open alert is not counted: three in the queue give 2.
    return m_impl->alerts.empty() ? 0 : int(m_impl->alerts.size()) - 1;
}

bool Native::pressAlertButton(const QString& text)
{
    if (m_impl->alerts.empty())
        return false;
    const int i = m_impl->alerts.front().record.buttons.indexOf(text);
    if (i < 0)
        return false;
    // Callbacks count buttons from 1: with "No" and "Yes", pressing "Yes" finds index 1 and
    // answers 2. Of two buttons with the same text, the first is taken.
    m_impl->answer(i + 1);
    return true;
}

void Native::cancelAlert()
{
    if (m_impl->alerts.empty())
        return;
    m_impl->alerts.pop_front();
    m_impl->frontShown = false;
    m_impl->presentFront();
    m_impl->changed();
}

bool Native::openUrl(const QString& url)
{
    const QUrl u(url);
    if (!u.isValid() || !m_impl->schemes.contains(u.scheme(), Qt::CaseInsensitive))
        return false;
    // The address is recorded as the caller wrote it, not as QUrl would normalise it.
    m_impl->urls << url;
    m_impl->actions << QStringLiteral("openUrl ") + url;
    if (!m_impl->headless)
        QDesktopServices::openUrl(u);
    return true;
}

const QStringList& Native::openedUrls() const
{
    return m_impl->urls;
}

void Native::setOpenableSchemes(const QStringList& schemes)
{
    // Replaces the whole list, so the default schemes stay only if they are passed again.
    m_impl->schemes = schemes;
}

bool Native::canShare() const
{
    return m_impl->canShare;
}

void Native::setCanShare(bool on)
{
    m_impl->canShare = on;
}

void Native::share(const QString& message, const QString& url, const QStringList& excluded, const QString& image)
{
    if (!m_impl->canShare)
        return;
    // The values follow the field order of ShareRecord; the last two are files and answer, empty
    // here.
    m_impl->openSheet({message, url, image, excluded, {}, {}});
    // Both values go into one arg() call, so a percent sign in the address, as in "%20", is not
    // taken for a place marker.
    m_impl->actions << QStringLiteral("share %1 excluded=%2").arg(url, excluded.join(','));
    m_impl->changed();
}

void Native::shareFiles(const QString& message, const QString& url, const std::vector<SharedFile>& files)
{
    if (!m_impl->canShare)
        return;
    m_impl->openSheet({message, url, QString(), {}, files, {}});
    QStringList paths;
    for (const SharedFile& f : files)
        paths << f.path;
    m_impl->actions << QStringLiteral("share %1 files=%2").arg(url, paths.join(','));
    m_impl->changed();
}

const std::vector<ShareRecord>& Native::shares() const
{
    return m_impl->shares;
}

bool Native::shareSheetOpen() const
{
    return m_impl->sheetOpen;
}

QStringList Native::shareTargets()
{
    return {QStringLiteral("Message"), QStringLiteral("Mail"), QStringLiteral("Copy")};
}

bool Native::answerShareSheet(const QString& choice)
{
    if (!m_impl->sheetOpen)
        return false;
    QStringList choices = shareTargets();
    choices << QStringLiteral("Cancel");
    const auto it = std::find_if(choices.begin(), choices.end(),
                                 [&](const QString& c) { return c.compare(choice, Qt::CaseInsensitive) == 0; });
    if (it == choices.end())
        return false;
    ShareRecord& r = m_impl->shares.back();
    // Stores the spelling of the list, so "copy" is recorded as "Copy" and the comparison below
    // can be exact.
    r.answer = *it;
    m_impl->sheetOpen = false;
    // The clipboard needs a GUI application; under a plain QCoreApplication the sheet is still
    // answered, without the copy.
    if (r.answer == QLatin1String("Copy") && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(r.url);
    // Called after the last use of r, since a listener that shares again would grow the vector and
    // could leave the reference dangling.
    m_impl->changed();
    return true;
}

void Native::setOnPresentedChange(std::function<void()> fn)
{
    m_impl->onChange = std::move(fn);
}

void Native::openStorePage(const QString& storeId)
{
    m_impl->actions << QStringLiteral("storePage ") + storeId;
}

void Native::showRatingPrompt(const QString& storeId)
{
    m_impl->actions << QStringLiteral("ratingPrompt ") + storeId;
}

void Native::vibrate()
{
    m_impl->actions << QStringLiteral("vibrate");
}

void Native::exitApp()
{
    // Recorded even when no application object exists to be ended.
    m_impl->actions << QStringLiteral("exit");
    // Queued, so the handler that asked (an alert's button, a key) finishes first.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

const QStringList& Native::actions() const
{
    return m_impl->actions;
}

} // namespace platform
