#pragma once
// Number and text formatting: pure operations on the decimal text of a value.
// Hand-written rather than QLocale: the figures are cut and rounded on their decimal text, with
// the app's own marks and units ("1.750.5", "12K"), which no locale's number format gives.
#include "platform/core/value.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mod::format {

using platform::Value;

// "thousands", "thousandsK", "thousandsB"; any other format (or an empty one) returns the
// value unchanged; "-" stays "-"; an absent value gives an absent result.
Value toFormat(const QString& format, const Value& value);
// Exactly `digits` decimals as text; the number 0 when that text reads as zero; absent
// when the value does not read as a number.
Value fixedDecimals(const Value& value, int digits);
QString oneDecimal(const Value& value);
QString trendPercent(const Value& value);
QString shortened(const Value& value, int length = 35);
QString shortUrl(const QString& text, int longest = 20, int head = 10);
QString capitalized(const QString& text);
double roundHalfEven(double x);
// The version text read as a number ("7.1.2" gives 7.12); nothing when it does not read.
std::optional<double> versionNumber(const Value& version);

// The element that wins under `better`, walking the list in order; nothing for an empty list.
template <typename T>
std::optional<T> best(const std::vector<T>& list, const std::function<bool(const T&, const T&)>& better)
{
    if (list.empty())
        return std::nullopt;
    T current = list.front();
    for (size_t i = 1; i < list.size(); ++i)
        if (better(current, list[i]))
            current = list[i];
    return current;
}

} // namespace mod::format
