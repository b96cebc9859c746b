#include "mod/data/pagerecord.h"

#include "mod/data/data.h"
#include "mod/data/transport.h"
#include "mod/app/settings.h"

#include "platform/core/clock.h"

namespace mod {

namespace {
constexpr double NetworkGraceMs = 2000;
} // namespace

PageRecord::PageRecord(Data& data, const QString& page, bool fixed)
    : page(page)
    , fixed(fixed)
    , m_data(data)
{
}

std::vector<CallRecord*> PageRecord::calls() const
{
    std::vector<CallRecord*> out;
    for (const auto& c : m_data.calls())
        if (c->page == page)
            out.push_back(c.get());
    return out;
}

std::vector<CallRecord*> PageRecord::countedCalls() const
{
    const bool comparison = m_data.settings().comparison;
    std::vector<CallRecord*> out;
    for (const auto& c : m_data.calls())
        if (c->page == page && (comparison || !c->comparisonClone))
            out.push_back(c.get());
    return out;
}

void PageRecord::request()
{
    if (requested)
        return;
    const auto counted = countedCalls();
    if (counted.empty())
        return;
    for (CallRecord* c : counted)
        c->request();
    requested = true;
    timeRequested = m_data.clock().now();
}

void PageRecord::check()
{
    Settings& s = m_data.settings();
    const double now = m_data.clock().now();
    if (timeRequested == 0)
        timeRequested = now;
    const double silence = silenceLimit(s.comparison);
    double deadline = timeRequested + pageLimit(s.comparison);
    // The mark is taken once: a later repeat clears the flag, but a page that has seen the
    // network fail keeps its shortened deadline whenever the flag is up again.
    if (s.networkerror) {
        if (networkTimeOut == 0)
            networkTimeOut = now;
        deadline = networkTimeOut + NetworkGraceMs;
    }

    if (now >= deadline) {
        timeOut = true;
        loaded = false;
        requested = false;
        // Nothing of the page is awaited any more; its connections serve the next page.
        const Transport::Hold hold(m_data.transport());
        for (CallRecord* c : calls())
            c->endAttempts();
        return;
    }

    bool all = true;
    // The repeats of this round join the queue together and leave it in its order.
    const Transport::Hold hold(m_data.transport());
    for (CallRecord* c : countedCalls()) {
        if (c->loaded() && !c->error())
            continue;
        all = false;
        // The silence clock runs from when the last attempt went out, not while it waits.
        if (!c->waiting() && c->lastRequest + silence < now && !c->timeOut) {
            if (c->attempts < attemptLimit()) {
                c->err = false;
                c->value = Value();
                c->extra = Extra();
                c->request();
                s.networkerror = false;
            } else {
                c->timeOut = true;
            }
        }
    }
    if (all) {
        timeOut = false;
        loaded = true;
        requested = false;
    }
}

void PageRecord::reset(bool force)
{
    if (fixed && !force)
        return;
    for (CallRecord* c : calls())
        c->reset();
    requested = false;
    loaded = false;
    timeRequested = 0;
    networkTimeOut = 0;
    timeOut = false;
}

} // namespace mod
