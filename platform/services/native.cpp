#include "platform/services/native.h"

#include "platform/scene/stage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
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
    bool frontShown = false;
    QPointer<QMessageBox> box;
    QStringList urls;
    QStringList actions;
    std::vector<ShareRecord> shares;

    Impl(Stage& s, Clock& c, bool h) : stage(s), clock(c), headless(h) {}

    void presentFront();
    void closeBox();
    void answer(int button);
};

void Native::Impl::presentFront()
{
    if (frontShown || alerts.empty())
        return;
    frontShown = true;
    if (headless)
        return;
    // The alert itself is the queue's state; the box only mirrors it, so the runner and
    // tests press the same alert whether or not a window is shown.
    QWidget* parent = stage.viewport() ? stage.viewport()->window() : nullptr;
    const AlertRecord& r = alerts.front().record;
    auto* mb = new QMessageBox(parent);
    mb->setAttribute(Qt::WA_DeleteOnClose);
    mb->setWindowTitle(r.title);
    mb->setText(r.title);
    mb->setInformativeText(r.message);
    std::vector<QAbstractButton*> buttons;
    for (const QString& b : r.buttons)
        buttons.push_back(mb->addButton(b, QMessageBox::AcceptRole));
    QObject::connect(mb, &QMessageBox::buttonClicked, mb, [this, mb, buttons](QAbstractButton* b) {
        if (box != mb)
            return;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == b) {
                answer(int(i) + 1);
                return;
            }
    });
    box = mb;
    mb->open();
}

void Native::Impl::closeBox()
{
    if (QMessageBox* mb = box) {
        box = nullptr;
        mb->close();
    }
}

void Native::Impl::answer(int button)
{
    if (alerts.empty())
        return;
    Alert a = std::move(alerts.front());
    alerts.pop_front();
    frontShown = false;
    closeBox();
    // The callback may show another alert; it queues behind any that were waiting.
    if (a.onButton)
        a.onButton(button);
    presentFront();
}

Native::Native(Stage& stage, Clock& clock, bool headless)
    : m_impl(std::make_unique<Impl>(stage, clock, headless))
{
}

Native::~Native()
{
    if (QMessageBox* mb = m_impl->box) {
        m_impl->box = nullptr;
        delete mb;
    }
}

void Native::showAlert(const QString& title, const QString& message, const QStringList& buttons,
                       std::function<void(int)> onButton)
{
    m_impl->alerts.push_back({AlertRecord{title, message, buttons}, std::move(onButton)});
    m_impl->presentFront();
}

bool Native::alertOpen() const { return !m_impl->alerts.empty(); }

AlertRecord Native::openAlert() const
{
    return m_impl->alerts.empty() ? AlertRecord{} : m_impl->alerts.front().record;
}

int Native::queuedAlerts() const
{
    return m_impl->alerts.empty() ? 0 : int(m_impl->alerts.size()) - 1;
}

bool Native::pressAlertButton(const QString& text)
{
    if (m_impl->alerts.empty())
        return false;
    const int i = m_impl->alerts.front().record.buttons.indexOf(text);
    if (i < 0)
        return false;
    m_impl->answer(i + 1);
    return true;
}

void Native::cancelAlert()
{
    if (m_impl->alerts.empty())
        return;
    m_impl->alerts.pop_front();
    m_impl->frontShown = false;
    m_impl->closeBox();
    m_impl->presentFront();
}

bool Native::openUrl(const QString& url)
{
    const QUrl u(url);
    if (!u.isValid() || !m_impl->schemes.contains(u.scheme(), Qt::CaseInsensitive))
        return false;
    m_impl->urls << url;
    m_impl->actions << QStringLiteral("openUrl ") + url;
    if (!m_impl->headless)
        QDesktopServices::openUrl(u);
    return true;
}

const QStringList& Native::openedUrls() const { return m_impl->urls; }

void Native::setOpenableSchemes(const QStringList& schemes) { m_impl->schemes = schemes; }

bool Native::canShare() const { return m_impl->canShare; }

void Native::setCanShare(bool on) { m_impl->canShare = on; }

void Native::share(const QString& message, const QString& url, const QStringList& excluded,
                   const QString& image)
{
    if (!m_impl->canShare)
        return;
    m_impl->shares.push_back({message, url, image, excluded, {}});
    m_impl->actions << QStringLiteral("share %1 excluded=%2").arg(url, excluded.join(','));
}

void Native::shareFiles(const QString& message, const QString& url, const std::vector<SharedFile>& files)
{
    if (!m_impl->canShare)
        return;
    m_impl->shares.push_back({message, url, QString(), {}, files});
    QStringList paths;
    for (const SharedFile& f : files)
        paths << f.path;
    m_impl->actions << QStringLiteral("share %1 files=%2").arg(url, paths.join(','));
}

const std::vector<ShareRecord>& Native::shares() const { return m_impl->shares; }

void Native::openStorePage(const QString& storeId)
{
    m_impl->actions << QStringLiteral("storePage ") + storeId;
}

void Native::showRatingPrompt(const QString& storeId)
{
    m_impl->actions << QStringLiteral("ratingPrompt ") + storeId;
}

void Native::vibrate() { m_impl->actions << QStringLiteral("vibrate"); }

void Native::exitApp()
{
    m_impl->actions << QStringLiteral("exit");
    // Queued, so the handler that asked (an alert's button, a key) finishes first.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

const QStringList& Native::actions() const { return m_impl->actions; }

} // namespace platform
