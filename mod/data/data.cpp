/*
 * Owns the call and page records and drives a page from request to result. A load sends the page's
 * calls and attaches a frame listener; answers come back through the transport to the interpreter,
 * which writes them into the records, while the listener checks the requested pages until none is
 * left to check. In saved mode the analysis pages are filled from the kept analysis instead,
 * without the transport.
 */
#include "mod/data/data.h"

#include "mod/data/kept.h"

#include "mod/data/interpreter.h"
#include "mod/app/config.h"
#include "mod/data/transport.h"
#include "mod/app/settings.h"

#include "platform/core/clock.h"

namespace mod {

Data::Data(Settings& settings, const Config& config, platform::Clock& clock, platform::Calendar& calendar,
           platform::HttpClient& http)
    : m_settings(settings)
    , m_config(config)
    , m_clock(clock)
    , m_calendar(calendar)
{
    m_prepare = std::make_unique<Interpreter>(*this);
    m_transport = std::make_unique<Transport>(settings, config, http,
                                              [this](const platform::HttpResponse& r) { m_prepare->prepare(r); });
    registerCatalogue();
}

Data::~Data()
{
    // The listener captures this, so it must not outlive the object; m_listener holds a live id
    // only while m_running is set.
    if (m_running)
        m_clock.removeFrameListener(m_listener);
}

CallRecord& Data::create(const CallArgs& args)
{
    m_calls.push_back(std::make_unique<CallRecord>(*this, args));
    // The first record of a page decides its fixed flag; later records, clones included, find the
    // page already there.
    if (!pageRecord(args.page))
        m_pages.push_back(std::make_unique<PageRecord>(*this, args.page, args.fixed));
    return *m_calls.back();
}

CallRecord* Data::callRecord(const QString& name, bool clone) const
{
    for (const auto& c : m_calls)
        if (c->name == name && c->comparisonClone == clone)
            return c.get();
    return nullptr;
}

std::optional<int> Data::callNumber(const QString& name) const
{
    for (size_t i = 0; i < m_calls.size(); ++i)
        if (m_calls[i]->name == name)
            return int(i) + 1;
    return std::nullopt;
}

PageRecord* Data::pageRecord(const QString& page) const
{
    for (const auto& p : m_pages)
        if (p->page == page)
            return p.get();
    return nullptr;
}

void Data::load(const QString& page)
{
    m_settings.networkerror = false;
    // Pages that are not kept still go to the network in saved mode.
    if (m_saved && KeptAnalyses::isKeptPage(page)) {
        restoreSaved(page);
        return;
    }
    m_transport->prefer(page);
    requestPage(page);
    if (!m_running) {
        m_listener = m_clock.addFrameListener([this](double now) { runtime(now); });
        m_running = true;
    }
}

void Data::requestPage(const QString& page)
{
    for (const auto& p : m_pages)
        if (p->page == page)
            p->request();
}

void Data::runtime(double now)
{
    // With a last check at 1000, a frame at 1200 is skipped and one at 1201 runs.
    if (m_lastRuntime + 200 >= now)
        return;
    m_lastRuntime = now;
    bool checked = false;
    // A check may send requests whose answers arrive synchronously in tests; index access
    // keeps the walk valid whatever they change.
    for (size_t i = 0; i < m_pages.size(); ++i) {
        PageRecord& p = *m_pages[i];
        if (p.requested && !p.timeOut) {
            const bool wasLoaded = p.loaded;
            p.check();
            // Only the change to loaded counts, so a page is handed over for keeping once, not at
            // every later check.
            if (!wasLoaded && p.loaded)
                pageArrived(p);
            checked = true;
        }
    }
    if (!checked && m_running) {
        m_clock.removeFrameListener(m_listener);
        m_running = false;
    }
}

bool Data::isLoaded(const QString& page) const
{
    const PageRecord* p = pageRecord(page);
    return p && p->loaded;
}

// Reports the page's time-out only, not the err of a single call. An unknown page is neither
// loaded nor in error, so polling one would never end.
bool Data::hasError(const QString& page) const
{
    const PageRecord* p = pageRecord(page);
    return p && p->timeOut;
}

void Data::reset(const QString& page)
{
    const Transport::Hold hold(*m_transport);
    for (const auto& p : m_pages)
        if (p->page == page)
            p->reset(true);
    m_settings.networkerror = false;
    m_settings.error_message.reset();
}

void Data::reset()
{
    m_keeping.reset(); // a later arrival belongs to the next analysis
    {
        const Transport::Hold hold(*m_transport);
        for (const auto& p : m_pages)
            p->reset(false);
    }
    m_settings.networkerror = false;
    m_settings.error_message.reset();
    // An empty list, not true: CallRecord::request reads true as "no competitors" and sets rank 0,
    // whereas an empty list leaves LinksRank unloaded.
    m_settings.competitors = QStringList{};
    m_settings.competitors2 = QStringList{};
    hooks.analysisReset();
    // Cleared after analysisReset, so its subscribers still see savedMode() as true, while those
    // of savedModeLeft see false.
    if (m_saved) {
        m_saved.reset();
        hooks.savedModeLeft();
    }
}

} // namespace mod
