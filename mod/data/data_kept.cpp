#include "mod/data/data.h"

#include "mod/data/kept.h"
#include "mod/app/settings.h"

#include "platform/core/calendar.h"

namespace mod {

void Data::pageArrived(const PageRecord& page)
{
    if (!m_keeper || m_saved || !KeptAnalyses::isKeptPage(page.page))
        return;
    const QDateTime now = m_calendar.now();
    // An analysis is kept from its first page on; pages of an analysis whose first page
    // never arrived are not.
    if (page.page == u"seo") {
        m_keeping = std::make_unique<KeptAnalysis>();
        m_keeping->key = KeptAnalyses::keyOf(m_settings);
        m_keeping->savedAt = now;
    } else if (!m_keeping || m_keeping->key != KeptAnalyses::keyOf(m_settings)) {
        return;
    }
    KeptPage kept;
    kept.arrived = now;
    for (const CallRecord* c : page.calls())
        kept.calls.push_back(KeptCall{c->name, c->comparisonClone, c->err, c->value, c->extra});
    m_keeping->pages[page.page] = std::move(kept);
    m_keeper->keep(*m_keeping);
}

void Data::enterSaved(const KeptAnalysis& kept)
{
    // The failed attempt's records go first: nothing fresh may stand beside a kept figure.
    m_keeping.reset();
    for (const auto& p : m_pages)
        if (KeptAnalyses::isKeptPage(p->page))
            p->reset(true);
    m_settings.networkerror = false;
    m_settings.error_message.reset();
    m_saved = std::make_unique<KeptAnalysis>(kept);
}

void Data::restoreSaved(const QString& page)
{
    PageRecord* record = pageRecord(page);
    if (!record)
        return;
    record->reset(true);
    const auto it = m_saved->pages.find(page);
    if (it == m_saved->pages.end()) {
        record->timeOut = true;
        return;
    }
    for (const KeptCall& k : it->second.calls) {
        CallRecord* c = callRecord(k.name, k.clone);
        if (!c || c->page != page)
            continue;
        c->value = k.value;
        c->err = k.err;
        c->extra = k.extra;
    }
    record->loaded = true;
}

} // namespace mod
