#pragma once
// The fill check: how a screen waits for its page record. Nothing tells a screen that a page
// has arrived, so it asks the record now and every 500 ms after, until the page has loaded or
// failed. The checks run on the screen's own timer set and so end with it.
#include "platform/core/timerset.h"

#include <QString>
#include <functional>

namespace mod {

class Data;

inline constexpr double FillCheckMs = 500;

// done(failed) runs once, when the page has loaded or failed; the first look is after
// firstMs (0: at once).
void fillCheck(platform::TimerSet& timers, const Data& data, const QString& page, std::function<void(bool failed)> done,
               double firstMs = 0);

} // namespace mod
