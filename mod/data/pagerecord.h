#pragma once
// A page record: the load state of the group of calls that one screen needs.
#include <QString>
#include <vector>

namespace mod {

class Data;
class CallRecord;

class PageRecord {
public:
    PageRecord(Data& data, const QString& page, bool fixed);

    QString page;
    bool requested = false;
    bool loaded = false;
    double timeRequested = 0; // ms since launch
    bool timeOut = false;
    double networkTimeOut = 0; // when a check first saw the network error flag
    bool fixed = false;

    // Sends every counted call, unless the page is already being watched.
    void request();
    // One check round: repeats silent calls, gives up on them, loads or times out the page.
    void check();
    // Back to the start state with all calls; a fixed page needs force.
    void reset(bool force = false);

    // The loader's limits in the single-domain or the comparison mode.
    static double pageLimit(bool comparison) { return comparison ? 24000 : 20000; }
    static double silenceLimit(bool comparison) { return comparison ? 6000 : 5000; }
    // Requests of one call before it is given up: the first and two repeats.
    static constexpr int attemptLimit() { return 3; }

    // The calls of this page in list order: primary records and clones.
    std::vector<CallRecord*> calls() const;
    // The calls that decide whether the page is loaded: the clones only during a comparison.
    std::vector<CallRecord*> countedCalls() const;

private:
    Data& m_data;
};

} // namespace mod
