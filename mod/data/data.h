#pragma once
// The data service: the call catalogue, the page records and the loader that requests,
// polls, repeats and times them out. One instance per run, made from the app context.
//
// A screen loads a page and then polls it:
//     data.load("links1");
//     ... every 500 ms: if (data.isLoaded("links1") || data.hasError("links1")) build();
//     data.callRecord("LinksRank", comparisonSide)->get("thousandsK");
//     data.callRecord("LinksGetListBacklinks")->extraValue(1, "backlinkpage");
#include "mod/data/pagerecord.h"
#include "mod/data/callrecord.h"
#include "platform/core/hook.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Calendar;
class Clock;
class HttpClient;
} // namespace platform

namespace mod {

struct Config;
struct Settings;
class Transport;
class Interpreter;
class KeptAnalyses;
struct KeptAnalysis;

// What happened in the data service that the modules above it act on; mod/app/wiring.cpp
// subscribes. The one exception is print, where the raw answers go.
struct DataHooks {
    template <class Sig> using Hook = platform::Hook<Sig>;
    // The reset of everything has cleared the data: what was built from the last analysis
    // (its screens, its site icon) is to go.
    Hook<void()> analysisReset{"analysisReset"};
    // Saved mode has ended, right after analysisReset.
    Hook<void()> savedModeLeft{"savedModeLeft"};
    // A status answer arrived with the newest version and whether it must be installed.
    Hook<void(const QString& version, bool forced)> statusArrived{"statusArrived"};
    // One console line of the raw answer print; standard output while unfilled.
    Hook<void(const QString& line)> print{"print"};
};

class Data {
public:
    // Registers the catalogue of 28 calls and their 22 comparison clones.
    Data(Settings& settings, const Config& config, platform::Clock& clock, platform::Calendar& calendar,
         platform::HttpClient& http);
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    // Filled by start-up once the shell exists.
    DataHooks hooks;

    // --- catalogue
    // Appends a call record, and a page record for its page when there is none yet.
    CallRecord& create(const CallArgs& args);
    // The first record of that name that is (clone true) or is not a comparison clone.
    CallRecord* callRecord(const QString& name, bool clone = false) const;
    // Position from 1 of the first record of that name.
    std::optional<int> callNumber(const QString& name) const;

    // --- loader
    // Clears the network flag, sends the page's calls and starts the check loop.
    void load(const QString& page);
    void requestPage(const QString& page);
    // One frame of the check loop (attached to the clock's frame event while running).
    void runtime(double now);
    bool isLoaded(const QString& page) const;
    bool hasError(const QString& page) const;
    // With a page: a forced reset of that page. Without: the reset of everything, which
    // ends with analysisReset.
    void reset(const QString& page);
    void reset();
    void cancel() { reset(); }

    // --- kept analyses (mod/data/data_kept.cpp)
    // Where each analysis page's answers are kept once the first page has arrived; none: kept nowhere.
    void setKeeper(KeptAnalyses* keeper) { m_keeper = keeper; }
    KeptAnalyses* keeper() const { return m_keeper; }
    // Saved mode: the analysis pages read the kept records and nothing is requested until
    // the reset of everything. A page that was never received reads as timed out.
    void enterSaved(const KeptAnalysis& kept);
    bool savedMode() const { return m_saved != nullptr; }
    const KeptAnalysis* saved() const { return m_saved.get(); }

    const std::vector<std::unique_ptr<CallRecord>>& calls() const { return m_calls; }
    const std::vector<std::unique_ptr<PageRecord>>& pages() const { return m_pages; }
    PageRecord* pageRecord(const QString& page) const;
    double lastRuntime() const { return m_lastRuntime; }
    bool running() const { return m_running; }

    // --- context, for the records, the transport and the interpreter
    Settings& settings() const { return m_settings; }
    const Config& config() const { return m_config; }
    platform::Clock& clock() const { return m_clock; }
    platform::Calendar& calendar() const { return m_calendar; }
    Transport& transport() const { return *m_transport; }
    Interpreter& interpreter() const { return *m_prepare; }

private:
    void registerCatalogue();
    void pageArrived(const PageRecord& page);
    void restoreSaved(const QString& page);

    Settings& m_settings;
    const Config& m_config;
    platform::Clock& m_clock;
    platform::Calendar& m_calendar;
    std::vector<std::unique_ptr<CallRecord>> m_calls;
    std::vector<std::unique_ptr<PageRecord>> m_pages;
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<Interpreter> m_prepare;
    double m_lastRuntime = 0;
    bool m_running = false;
    int m_listener = 0;
    KeptAnalyses* m_keeper = nullptr;
    std::unique_ptr<KeptAnalysis> m_keeping; // this analysis as kept so far
    std::unique_ptr<KeptAnalysis> m_saved;
};

} // namespace mod
