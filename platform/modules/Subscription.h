#pragma once

// One JavaScript-side listener of a module event. Move-only: removing it, or dropping the last
// handle, ends the listener, and its callback never starts afterwards (a removal from another
// thread waits for a call already running). remove() and the destructor are safe from any thread,
// also from inside the callback itself; removing twice, or after the module has gone, does nothing.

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
