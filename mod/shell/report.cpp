/*
 * Builds files from the current analysis and hands them to the platform's share sheet: a PDF
 * report of all analysis pages, or CSV files of the lists on the current page. A report is worked
 * through by a frame timer: step() prepares missing scenes, waits for their data, records one page
 * a frame and then calls write(). Lists skip the timer and go straight to the worker. Both end in
 * finish(), and the single m_job, set from start to end, keeps a second share from starting
 * meanwhile.
 */
#include "mod/shell/report.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/data/kept.h"
#include "mod/data/pages.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "mod/kit/layout.h"
#include "mod/kit/palette.h"
#include "mod/shell/report_csv.h"
#include "mod/shell/shell.h"
#include "platform/core/calendar.h"
#include "platform/core/workers.h"
#include "platform/display/pdf.h"
#include "platform/scene/runtime.h"
#include "platform/services/storage.h"

#include <QLocale>

namespace mod::share {

namespace {

const QString kPdf = QStringLiteral("application/pdf");
const QString kCsv = QStringLiteral("text/csv");

// A code missing from the table is shown as it is, so the title page still has a country line.
QString countryName(const QString& code)
{
    for (const Country& c : countries())
        if (c.code == code)
            return c.name;
    return code;
}

// Local time, with the C locale's English month names whatever language the device uses.
QString when(const QDateTime& at)
{
    return QLocale::c().toString(at.toLocalTime(), QStringLiteral("d MMM yyyy, HH:mm"));
}

// A list's file, encoded on the worker from its rows.
struct File {
    QString path;
    std::vector<CsvColumn> columns;
    std::vector<Row> rows;
};

} // namespace

// One share in progress. A report uses the deadline, document, key, made and recorded; a list
// share uses files.
struct Reports::Job {
    enum class Kind { Report, Lists } kind;
    QString domain;
    bool comparison = false;
    double deadline = 0;
    std::vector<File> files;
    // Shared with the worker, which keeps the document alive while it writes even if the job is
    // gone.
    std::shared_ptr<platform::PrintDocument> document;
    QString key;                               // the analysis the report is of
    QStringList made;                          // the scenes made for the report
    int recorded = 0;                          // the title page, then the pages in their order
    // Does not own the sprite, and turns null if it is deleted elsewhere.
    QPointer<platform::Sprite> progress;
};

Reports::Reports(App& app)
    : m_app(app)
{
}

Reports::~Reports()
{
    // A file still being written is the worker's own work; its share is dropped.
    if (m_timer)
        m_app.runtime.clock.cancel(m_timer);
    // Needs m_job, where the sprite is found, so it has to run while the job still exists.
    showProgress(false);
}

bool Reports::busy() const
{
    return m_job != nullptr;
}

// Blocks the calling thread until the workers are done.
void Reports::waitForWriting()
{
    m_app.runtime.workers->wait();
}

// Name parts a and b of a saved analysis give report-a-vs-b-, the ISO date and -saved.pdf. An
// empty second domain leaves out the -vs- part.
QString Reports::reportName(const QString& domain, const QString& secondDomain, const QDate& date, bool saved)
{
    QString name = QStringLiteral("report-") + safeNamePart(domain);
    if (!secondDomain.isEmpty())
        name += QStringLiteral("-vs-") + safeNamePart(secondDomain);
    return name + u'-' + date.toString(Qt::ISODate) + (saved ? QStringLiteral("-saved.pdf") : QStringLiteral(".pdf"));
}

namespace {

// When the figures on the screen arrived: the kept analysis records its first page's time.
QDateTime fetchedAt(const App& app)
{
    // An opened saved analysis comes first, then the kept one matching the current settings; with
    // neither, the present time stands in.
    if (const KeptAnalysis* saved = app.data->saved())
        return saved->savedAt;
    if (app.kept)
        if (auto kept = app.kept->find(KeptAnalyses::keyOf(app.settings)))
            return kept->savedAt;
    return app.data->calendar().now();
}

} // namespace

QString Reports::dateLine() const
{
    if (const KeptAnalysis* saved = m_app.data->saved())
        return KeptAnalyses::savedLine(saved->savedAt);
    return QStringLiteral("Fetched ") + when(fetchedAt(m_app));
}

// True means that the work has begun, not that anything was shared. It refuses while another share
// runs, without a domain, without a share sheet, or away from the analysis pages.
bool Reports::shareReport(const QString& domain)
{
    App& app = m_app;
    if (busy() || domain.isEmpty() || !app.runtime.native->canShare() || !analysisPage(app.shell->currentPage()))
        return false;
    m_job = std::make_unique<Job>();
    m_job->kind = Job::Kind::Report;
    m_job->domain = domain;
    m_job->comparison = app.settings.comparison;
    m_job->deadline = app.runtime.clock.now() + WaitLimitMs;
    m_job->key = KeptAnalyses::keyOf(app.settings);
    m_job->document = std::make_shared<platform::PrintDocument>();
    showProgress(true);
    // A step a frame: making a page, or recording one, each takes a frame's share of time.
    std::weak_ptr<int> alive = m_alive;
    // Repeats until step() cancels it.
    m_timer = app.runtime.clock.timer(
        platform::Clock::FrameMs,
        [this, alive] {
            if (alive.lock())
                step();
        },
        0);
    return true;
}

// Does one small piece of work per call and returns, so the screen keeps moving. The order is
// fixed: make scenes, wait, record, write.
void Reports::step()
{
    if (!m_job || m_job->kind != Job::Kind::Report)
        return;
    // Left for another screen or another analysis: the report of this one is given up, and no
    // page of it is made any more.
    if (!analysisPage(m_app.shell->currentPage()) || KeptAnalyses::keyOf(m_app.settings) != m_job->key) {
        m_app.runtime.clock.cancel(m_timer);
        m_timer = 0;
        // Before the reset, because the indicator can be reached through the job alone.
        showProgress(false);
        m_job.reset();
        return;
    }
    const auto pages = analysisPages();
    platform::SceneManager& scenes = *m_app.runtime.scenes;
    // Pages not shown yet are made now, hidden, one a frame, and load as on the screen.
    for (const AnalysisPageInfo& p : pages) {
        const QString name = analysisScene(QLatin1String(p.name), m_job->comparison);
        // The made list keeps a scene that did not come into being from being asked for again on
        // each frame, which would hold the report here for good.
        if (!scenes.scene(name) && !m_job->made.contains(name)) {
            m_job->made << name;
            scenes.prepareScene(name);
            return;
        }
    }
    // The wait applies before the first recording only. Once the deadline has passed, pages still
    // loading are recorded as they stand.
    if (m_job->recorded == 0) {
        bool ready = true;
        for (const AnalysisPageInfo& p : pages)
            ready = ready && m_app.shell->isPageFixed(p.page);
        if (!ready && m_app.runtime.clock.now() < m_job->deadline)
            return;
    }
    // Index 0 is the title page, so the count runs up to and including the number of pages: seven
    // pages take the indexes 0 to 7, eight frames in all.
    if (m_job->recorded <= int(pages.size())) {
        record(m_job->recorded++);
        return;
    }
    // Stopped before writing, as the job lives on until finish() and another step would write the
    // file again.
    m_app.runtime.clock.cancel(m_timer);
    m_timer = 0;
    write();
}

namespace {

// The title page: the app's name, the domain or the two domains, the country with its flag
// and when the figures are from, centred in the upper part of the page.
std::unique_ptr<platform::Group> titlePage(const App& app, const QString& dateLine)
{
    // Never put on the stage: the group owns its texts and flag and is freed after recording.
    auto page = std::make_unique<platform::Group>();
    const double w = platform::Stage::ContentWidth;
    double y = 60;
    // Places a centred line at y and moves y below it by the line's height and 12 points, so the
    // order of the calls is the order on the page.
    const auto line = [&](const QString& text, const QString& font, double size, const QColor& colour) {
        auto* t = new platform::Text(text, font, size, w - 40, platform::TextAlign::Center, page.get());
        t->setFillColor(colour);
        t->setAnchor(0.5, 0);
        t->setPosition(w / 2, y);
        y += t->height() + 12;
        return t;
    };
    const QString display = QStringLiteral("BebasNeue");
    const QString body = app.fonts.defaultFont;
    line(app.metadata.name, display, 48, Qt::white);
    line(app.settings.comparison ? QStringLiteral("Comparison") : QStringLiteral("Report"), display, 22, palette::Ink);
    y += 16;
    line(app.settings.url, display, 30, Qt::white);
    if (app.settings.comparison) {
        line(QStringLiteral("vs."), body, 14, palette::Ink);
        line(app.settings.url2, display, 30, Qt::white);
    }
    y += 8;
    const QString code = app.settings.countrycode;
    platform::Text* country = line(countryName(code), body, 16, Qt::white);
    auto* flag = new platform::Image(QStringLiteral("data/flags/") + code + QStringLiteral(".png"), 24, 16, page.get());
    flag->setAnchor(0.5, 0);
    // Measured from the country line itself, since y already includes the 12-point gap. With that
    // line at 300 and 20 high, the flag sits at 326 and the next line at 326 + 16 + 20 = 362.
    flag->setPosition(w / 2, country->y() + country->height() + 6);
    y = flag->y() + 16 + 20;
    line(dateLine, body, 14, QColor(255, 214, 120));
    return page;
}

} // namespace

// Adds one section to the document: the title page for index 0, otherwise analysis page index - 1.
// Index 0 also sets the document's title, creator and background, so it has to come first.
void Reports::record(int index)
{
    App& app = m_app;
    Shell& shell = *app.shell;
    platform::PrintDocument& doc = *m_job->document;
    const double w = platform::Stage::ContentWidth;
    if (index == 0) {
        const QString second = m_job->comparison ? app.settings.url2 : QString();
        doc.title = app.metadata.name + QStringLiteral(": ") + app.settings.url
            + (second.isEmpty() ? QString() : QStringLiteral(" vs. ") + second);
        doc.creator = app.metadata.name;
        if (app.background)
            doc.background = app.background->printPixels();
        const std::unique_ptr<platform::Group> title = titlePage(app, dateLine());
        doc.sections.push_back({platform::recordBand(title.get(), w)});
        return;
    }
    const AnalysisPageInfo& p = analysisPages()[size_t(index - 1)];
    platform::Scene* scene = app.runtime.scenes->scene(analysisScene(QLatin1String(p.name), m_job->comparison));
    const Shell::View& v = shell.view();
    // A page without a scene or view is left out of the report; step() has already counted it and
    // goes on to the next.
    if (!scene || !scene->view() || !v.header)
        return;
    // The header shows the page's title while it is recorded, without its controls; nothing
    // is drawn on the screen in between.
    std::vector<std::pair<QPointer<platform::DisplayObject>, bool>> controls;
    for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{
             v.previous, v.previousArea, v.next, v.nextArea, v.help, v.favicons})
        if (o) {
            // Each control's own state is remembered, because some may be hidden already and must
            // stay so afterwards.
            controls.emplace_back(o, o->isVisible());
            o->setVisible(false);
        }
    shell.setTitle(QLatin1String(p.title));
    std::vector<platform::PrintBand> section{platform::recordBand(v.header, w)};
    // The page below the header: what lies under it on the screen is the header's.
    const QPointF under = v.header->mapToScene(QPointF(0, Layout::HeaderHeight));
    // Header and page have their own origins, so the edge is converted through scene coordinates:
    // an edge at 70 with the page's origin at 20 starts the band at 50.
    section.push_back(platform::recordBand(scene->view(), w, scene->view()->mapFromScene(under).y()));
    doc.sections.push_back(std::move(section));
    // The header goes back to the title of the page the user is looking at.
    shell.setTitle(pageTitle(pageName(shell.currentPage())));
    for (auto& [o, visible] : controls)
        if (o)
            o->setVisible(visible);
}

// Name, date and path are worked out here, before the worker starts; the worker gets copies and
// does not touch the job or the app.
void Reports::write()
{
    App& app = m_app;
    const QString second = m_job->comparison ? app.settings.url2 : QString();
    const QDate date = fetchedAt(app).toLocalTime().date();
    const QString path = app.storage->temporaryPath(reportName(app.settings.url, second, date, app.data->savedMode()));
    std::shared_ptr<const platform::PrintDocument> doc = m_job->document;
    std::weak_ptr<int> alive = m_alive;
    app.runtime.workers->runOnWorker<std::vector<platform::SharedFile>>(
        [doc, path] {
            std::vector<platform::SharedFile> written;
            // An empty path or a failed write leaves the list empty, and finish() then clears up
            // without opening the sheet.
            if (!path.isEmpty() && platform::writePdf(path, *doc))
                written.push_back({path, kPdf});
            return written;
        },
        [this, alive](std::vector<platform::SharedFile> written) {
            if (alive.lock())
                finish(std::move(written));
        });
}

// Copies the rows at once, so later changes to the data do not reach the files. As with
// shareReport, true means begun.
bool Reports::shareLists(const QString& domain)
{
    App& app = m_app;
    const std::vector<SharedList> lists = sharedListsOf(pageName(app.shell->currentPage()));
    if (busy() || domain.isEmpty() || lists.empty() || !app.runtime.native->canShare())
        return false;
    m_job = std::make_unique<Job>();
    m_job->kind = Job::Kind::Lists;
    m_job->domain = domain;
    m_job->comparison = app.settings.comparison;
    const QDate date = fetchedAt(app).toLocalTime().date();
    // The flag selects the second domain's call records. Two lists in a comparison make four
    // files.
    std::vector<std::pair<QString, bool>> domains{{app.settings.url, false}};
    if (m_job->comparison)
        domains.emplace_back(app.settings.url2, true);
    for (const auto& [name, clone] : domains)
        for (const SharedList& list : lists) {
            File f;
            f.path = app.storage->temporaryPath(csvName(name, list.name, date));
            f.columns = list.columns;
            // Without a record the file is still made, with its columns and no rows.
            if (const CallRecord* record = app.data->callRecord(list.call, clone)) {
                const size_t limit = size_t(app.settings.registered ? list.registeredRows : list.visitorRows);
                const auto& rows = record->extra.rows;
                // The smaller number counts: a limit of 10 with 4 rows copies 4, which keeps the
                // range inside the record.
                f.rows.assign(rows.begin(), rows.begin() + std::min(limit, rows.size()));
            }
            m_job->files.push_back(std::move(f));
        }
    showProgress(true);
    std::weak_ptr<int> alive = m_alive;
    // The files are moved into the worker's task, so the job's own list is empty from here on.
    app.runtime.workers->runOnWorker<std::vector<platform::SharedFile>>(
        [files = std::move(m_job->files)] {
            std::vector<platform::SharedFile> written;
            // Files are written one by one, and one that fails is passed over while the others are
            // still shared.
            for (const File& f : files)
                if (!f.path.isEmpty() && platform::Storage::writeFileAtomic(f.path, csvTable(f.columns, f.rows)))
                    written.push_back({f.path, kCsv});
            return written;
        },
        [this, alive](std::vector<platform::SharedFile> written) {
            if (alive.lock())
                finish(std::move(written));
        });
    return true;
}

void Reports::finish(const std::vector<platform::SharedFile>& written)
{
    showProgress(false);
    // Taken out of m_job before the sheet opens, so busy() is already false by then; the local
    // pointer keeps the domain until the call is over.
    std::unique_ptr<Job> job = std::move(m_job);
    // A file that could not be written is not offered: the sheet would share nothing.
    if (job && !written.empty())
        m_app.runtime.native->shareFiles(QString(), QStringLiteral("http://") + job->domain, written);
}

// Without a job it does nothing, so it is called after the job is made and before it is let go.
// Switching on twice keeps the first indicator, and without a gui none is shown.
void Reports::showProgress(bool on)
{
    if (!m_job)
        return;
    if (!on) {
        if (m_job->progress)
            m_job->progress->removeSelf();
        return;
    }
    if (!m_app.gui || m_job->progress)
        return;
    platform::Sprite* indicator = m_app.gui->loadingIndicator();
    m_app.runtime.stage->root()->insert(indicator);
    m_job->progress = indicator;
}

} // namespace mod::share
