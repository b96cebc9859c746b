/*
 * Turns the raw fields of a list row into what its cells show and link to. cellText formats the
 * value, swaps in the column's fallback if the format yields nothing, and shortens last. tapTarget
 * works from the raw value instead, so a shortened cell still leads to its full text. Row count
 * and figure size are settled per section. No state is kept between calls, so their order is free.
 */
#include "views/page/listtable.h"

#include "mod/app/device_predicates.h"
#include "mod/format/format.h"

#include <algorithm>

namespace views {

using platform::Value;
namespace fn = mod::format;

double ListPlace::on(const mod::Device& device) const
{
    double at = x;
    if (device.android)
        at += androidShift;
    if (device.iphone4 || device.iphone5)
        at += smallIphoneShift;
    return at;
}

int shownRows(const ListSection& section, int stored, bool registered)
{
    const int limit = registered ? section.registeredRows : section.visitorRows;
    // The lower bound is applied last and so wins: 0 stored rows give 1, while 7 stored rows under
    // a limit of 5 give 5.
    return std::max(1, std::min(stored, limit));
}

namespace {

Value formatted(const ListColumn& column, const Value& raw)
{
    switch (column.format) {
    case ListColumn::Format::AsStored:
        return raw;
    case ListColumn::Format::Thousands:
        return mod::format::toFormat(QStringLiteral("thousands"), raw);
    case ListColumn::Format::ThousandsK:
        return mod::format::toFormat(QStringLiteral("thousandsK"), raw);
    case ListColumn::Format::ThousandsB:
        return mod::format::toFormat(QStringLiteral("thousandsB"), raw);
    case ListColumn::Format::Decimals:
        return mod::format::fixedDecimals(raw, column.decimals);
    case ListColumn::Format::Dollar:
        return mod::format::oneDecimal(raw);
    }
    return raw;
}

} // namespace

QString cellText(const ListColumn& column, const Value& raw)
{
    const Value shown = formatted(column, raw);
    // A value the format cannot read (a text where a number belongs) shows the fallback.
    const QString text = shown.isAbsent() ? column.fallback : shown.text();
    switch (column.shorten) {
    case ListColumn::Shorten::None:
        return text;
    case ListColumn::Shorten::MakeShort:
        // The fallback has already been put in by now, so it goes through the shortening too.
        return mod::format::shortened(Value(text), column.maxChars);
    case ListColumn::Shorten::ShortUrl:
        return mod::format::shortUrl(text, column.maxChars, column.urlHead);
    }
    return text;
}

QString tapTarget(const ListColumn& column, const Value& raw)
{
    const QString full = raw.text();
    // The fallback is compared with the raw text because callers pass it in place of a missing
    // field.
    if (column.tap == ListColumn::Tap::None || full.isEmpty() || full == column.fallback)
        return QString();
    switch (column.tap) {
    case ListColumn::Tap::None:
        break;
    case ListColumn::Tap::OpenAddress:
        // Addresses mostly arrive with their scheme; a second "http://" would open nothing.
        if (full.startsWith(QLatin1String("http://")) || full.startsWith(QLatin1String("https://")))
            return full;
        return QStringLiteral("http://") + full;
    case ListColumn::Tap::HomeInput:
        return QStringLiteral("direct") + full;
    case ListColumn::Tap::Analyse:
        return full;
    }
    return QString();
}

double figureSize(const ListSection& section, const std::vector<Value>& values)
{
    if (section.shrink.key.isEmpty())
        return section.figureSize;
    for (const Value& v : values) {
        const QString t = v.text();
        // Only digits count, not separators or signs: "1,234,567" has 7. One value that reaches
        // the limit sets the size for the whole block, so its figures stay equally large.
        const auto digits = std::count_if(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        if (digits >= section.shrink.digits)
            return section.shrink.size;
    }
    return section.figureSize;
}

} // namespace views
