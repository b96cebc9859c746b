#include "mod/kit/fillcheck.h"

#include "mod/data/data.h"

namespace mod {

void fillCheck(platform::TimerSet& timers, const Data& data, const QString& page, std::function<void(bool failed)> done,
               double firstMs)
{
    if (firstMs <= 0 && (data.isLoaded(page) || data.hasError(page))) {
        done(data.hasError(page));
        return;
    }
    // The timer set and the data service outlive every timer of the set.
    timers.add(firstMs > 0 ? firstMs : FillCheckMs, [&timers, &data, page, done = std::move(done)]() mutable {
        fillCheck(timers, data, page, std::move(done));
    });
}

} // namespace mod
