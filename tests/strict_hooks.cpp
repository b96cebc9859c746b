// Linked into every unit and screen test: a hook called while nobody filled it fails the
// running test with the hook's name.
#include "platform/core/hook.h"

#include <gtest/gtest.h>

namespace {
const bool installed = [] {
    platform::setUnfilledHookHandler(
        [](const char* name) { ADD_FAILURE() << "hook " << name << " called while unfilled"; });
    return true;
}();
} // namespace
