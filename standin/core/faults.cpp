/*
 * Maps flag values and magic domains to faults through one table, which parse searches by name and
 * forDomain by host. Mail addresses are reduced to their domain and take the same path.
 */
#include "faults.h"
#include "figures.h"

namespace standin {

const std::vector<FaultName>& Faults::table()
{
    static const std::vector<FaultName> names = {
        {Fault::Error, "error", "error.test"},
        {Fault::Empty, "empty", "empty.test"},
        {Fault::NotJson, "notjson", "notjson.test"},
        {Fault::Hang, "hang", "hang.test"},
        {Fault::Slow, "slow", "slow.test"},
        {Fault::NoCompetitors, "nocompetitors", "nocompetitors.test"},
        {Fault::Gaps, "gaps", "gaps.test"},
        {Fault::ShortHistory, "shorthistory", "shorthistory.test"},
        {Fault::ZeroHistory, "zerohistory", "zerohistory.test"},
        {Fault::HangHistory, "hanghistory", "hanghistory.test"},
        {Fault::ErrorOk, "error200", "error200.test"},
        {Fault::Unavailable, "unavailable", "unavailable.test"},
        {Fault::Truncated, "truncated", "truncated.test"},
        {Fault::Silent, "silent", "silent.test"},
        {Fault::Huge, "huge", "huge.test"},
    };
    return names;
}

std::optional<Fault> Faults::parse(std::string_view name)
{
    for (const FaultName& f : table())
        if (f.name == name)
            return f.fault;
    return std::nullopt;
}

Fault Faults::forDomain(std::string_view domain)
{
    std::string host = Figures::canonical(domain);
    for (const FaultName& f : table()) {
        if (host == f.domain)
            return f.fault;
        // A subdomain needs a dot right before the magic domain: a.hang.test matches hang.test,
        // while xhang.test does not. The size test comes first because it keeps the index of that
        // dot in range.
        if (host.size() > f.domain.size() && host.ends_with(f.domain) && host[host.size() - f.domain.size() - 1] == '.')
            return f.fault;
    }
    return Fault::None;
}

Fault Faults::forMail(std::string_view mail)
{
    // The last @ splits the address; without one there is no domain and so no fault.
    auto at = mail.rfind('@');
    return at == std::string_view::npos ? Fault::None : forDomain(mail.substr(at + 1));
}

} // namespace standin
