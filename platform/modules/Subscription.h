#pragma once

// One JavaScript-side listener of a module event. Move-only: removing it, or dropping the last
// handle, ends the listener, and its callback never starts afterwards. A removal does not wait for
// a call already running on another thread: that call goes on to its end, and what the callback
// captured is released when it returns, so a caller must not free what the callback uses merely
// because remove() has returned. remove() and the destructor are safe from any thread, also from
// inside the callback itself; removing twice, or after the module has gone, does nothing.

#include <memory>

namespace platform::modules {

class ModuleEvents;
namespace detail {
struct Listener;
}

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    void remove();

private:
    friend class ModuleEvents;
    Subscription(std::weak_ptr<ModuleEvents> events, std::shared_ptr<detail::Listener> listener);

    std::weak_ptr<ModuleEvents> events_;
    std::shared_ptr<detail::Listener> listener_;
};

} // namespace platform::modules
