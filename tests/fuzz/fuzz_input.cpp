// The typed domains on their way to the web API: the check of the text, its tidying and
// the request URLs of every call. An input is the first field's text, and after a line
// break the second field's (a comparison). A text the check takes must give a domain that
// is the bare domain of the text and holds no user, path, blank, invisible mark, control,
// noncharacter or broken UTF-16, within a host name's length; every request of
// such a domain must be a valid URL of its endpoint that carries the domain unchanged, and
// an answer to it must reach its own side of the comparison and no other.
#include "fuzz_check.h"

#include "mod/data/catalogue.h"
#include "mod/flow/analysisstart.h"
#include "mod/data/interpreter.h"
#include "unit/test_data_fixture.h"

#include <QByteArray>

namespace {

using mod::flow::bareDomain;
using mod::flow::checkedDomain;

// Whether a character may stand in a domain that is sent: nothing invisible, no control,
// no noncharacter and no half of a surrogate pair.
bool isShownAsIs(char32_t c, bool broken)
{
    const QChar::Category category = QChar::category(c);
    return !broken && !QChar::isSpace(c) && category != QChar::Other_Control && category != QChar::Other_Format
        && !QChar::isNonCharacter(c);
}

// The checked domain of a text, or nothing.
std::optional<QString> tidy(const QString& text)
{
    const QString bare = bareDomain(text);
    FUZZ_CHECK(!bare.contains(u'/'), "the bare domain holds no path");
    const std::optional<QString> checked = checkedDomain(text);
    if (!checked)
        return std::nullopt;
    FUZZ_CHECK(*checked == bare, "the checked domain is the bare domain");
    FUZZ_CHECK(!checked->contains(u'@'), "the checked domain holds no user or password");
    FUZZ_CHECK(checked->size() <= 253, "the checked domain is no longer than a host name");
    for (qsizetype i = 0; i < checked->size(); ++i) {
        const QChar c = checked->at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < checked->size() && checked->at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, checked->at(++i)) : c.unicode();
        FUZZ_CHECK(isShownAsIs(code, !pair && c.isSurrogate()),
                   "the checked domain holds nothing invisible or unsendable");
    }
    return checked;
}

// The answer that loads the backlink count, whoever it is for.
const QByteArray countAnswer = R"({"response": [{"backlinks": 7}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const qsizetype eol = input.indexOf(u'\n');
    const auto first = tidy(eol < 0 ? input : input.left(eol));
    const auto second = eol < 0 ? std::nullopt : tidy(input.mid(eol + 1));
    if (!first || (eol >= 0 && !second))
        return 0;

    DataFixture f;
    f.http.setConnectionsPerHost(1 << 20); // every request is sent at once and checked
    f.settings.url = f.settings.urlrequested = *first;
    if (second)
        f.compare(*second);
    f.settings.competitors = f.settings.competitors2 = QStringList{*first, QStringLiteral("rival.com")};

    const QString base = f.config.apiBase();
    for (const auto& r : f.data->calls()) {
        const size_t sent = f.http.sent().size();
        r->request();
        if (f.http.sent().size() == sent)
            continue;
        const QUrl& url = f.http.sent().back().request.url;
        FUZZ_CHECK(url.isValid() && url.host() == u"api.test", "a request goes to the web API host");
        const QString endpoint = f.data->interpreter().endpointName(url.toString(QUrl::FullyEncoded));
        FUZZ_CHECK(r->url == base + endpoint + QStringLiteral(".json"), "the interpreter finds the call of a request");
        const QUrlQuery query(url);
        if (query.hasQueryItem(QStringLiteral("url")))
            FUZZ_CHECK(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded) == r->domain(),
                       "a request carries its domain unchanged");
        FUZZ_CHECK(query.queryItemValue(QStringLiteral("access_token")) == f.config.accessToken,
                   "the token survives the domain beside it");
    }

    // Each side's answer loads its own record; a comparison of one domain fills both.
    mod::CallRecord& one = f.call("LinksSumBacklinks");
    mod::CallRecord* two = second ? &f.call("LinksSumBacklinks", true) : nullptr;
    one.reset();
    if (two)
        two->reset();
    f.http.clear();
    one.request();
    f.http.reply(0, countAnswer);
    FUZZ_CHECK(one.loaded(), "the first domain's answer loads its record");
    if (two) {
        FUZZ_CHECK(two->loaded() == (*first == *second),
                   "the first domain's answer fills the second side only for the same domain");
        two->reset();
        one.reset();
        two->request();
        f.http.reply(1, countAnswer);
        FUZZ_CHECK(two->loaded(), "the second domain's answer loads its record");
        FUZZ_CHECK(one.loaded() == (*first == *second),
                   "the second domain's answer fills the first side only for the same domain");
    }
    return 0;
}
