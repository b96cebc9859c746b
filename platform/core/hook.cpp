/*
 * Routes calls of unfilled hooks to an installed handler, or to qFatal in debug builds.
 */
#include "platform/core/hook.h"

#include <QtGlobal>

namespace platform {

namespace {
std::function<void(const char*)>& handler()
{
    // Built on first use, so it is ready even during static initialisation elsewhere.
    static std::function<void(const char*)> h;
    return h;
}
} // namespace

void unfilledHook(const char* name)
{
    if (const auto& h = handler()) {
        h(name);
        return;
    }
#ifndef NDEBUG
    qFatal("hook %s called while unfilled", name);
#endif
}

void setUnfilledHookHandler(std::function<void(const char*)> h)
{
    handler() = std::move(h);
}

} // namespace platform
