#pragma once
// A named callback one module leaves for a later one to fill at start-up. Calling a hook
// that nobody filled is a wiring fault: debug builds stop with the hook's name, tests fail
// through the handler they install, and release builds do nothing.
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Reports a call of an unfilled hook (see above).
void unfilledHook(const char* name);
// Tests route the report into a failure of the running test; nullptr restores the default.
void setUnfilledHookHandler(std::function<void(const char* name)> handler);

template <class Sig> class Hook;

template <class R, class... Args> class Hook<R(Args...)> {
public:
    explicit Hook(const char* name)
        : m_name(name)
    {
    }

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Hook>) Hook& operator=(F&& fn)
    {
        m_fn = std::forward<F>(fn);
        return *this;
    }

    explicit operator bool() const { return bool(m_fn); }
    const char* name() const { return m_name; }

    R operator()(Args... args) const
    {
        if (!m_fn) {
            unfilledHook(m_name);
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return m_fn(std::forward<Args>(args)...);
    }

private:
    const char* m_name;
    std::function<R(Args...)> m_fn;
};

} // namespace platform
