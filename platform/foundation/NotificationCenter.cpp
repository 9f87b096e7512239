/*
 * Keeps every registration of a centre in one shared State, a mutex and a list in registration
 * order. Adding appends a Registration and answers a token holding the State weakly and the
 * registration strongly. Posting copies the matching registrations while holding the mutex, then
 * runs their blocks with it released, inline or on the bound queue. Removal erases a registration
 * from the list and then ends its block, so a post that copied it earlier still holds it.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/dispatch/EndableCallback.h"
#include "platform/dispatch/MainQueue.h"

#include <mutex>
#include <vector>

namespace platform::foundation {
namespace {

// One registration: what it matches, where its block runs, and the block, which removal ends.
struct Registration {
    Registration(std::optional<std::string> observedName, std::optional<std::weak_ptr<const void>> observedSender,
                 std::shared_ptr<OperationQueue> deliveryQueue, NotificationCenter::Block callback)
        : name(std::move(observedName)), sender(std::move(observedSender)), queue(std::move(deliveryQueue)),
          block(std::move(callback)) {}

    // No name matches every notification name.
    const std::optional<std::string> name;
    /// Held weakly: once the sender has gone, the registration matches nothing.
    const std::optional<std::weak_ptr<const void>> sender;
    const std::shared_ptr<OperationQueue> queue;
    // Removal calls end() on this after erasing the registration; posts always call the block
    // through this wrapper.
    dispatch::EndableCallback<const Notification&> block;

    bool matches(const Notification& notification) const {
        // A name mismatch rejects before the sender's weak pointer is locked at all.
        if (name && *name != notification.name) return false;
        if (!sender) return true;
        const std::shared_ptr<const void> stillThere = sender->lock();
        // Compared by identity, so a post with a null object never reaches a sender-bound
        // registration, and once the sender is gone the locked pointer is null and nothing
        // matches.
        return stillThere && stillThere == notification.object;
    }
};

} // namespace

struct NotificationCenter::State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Registration>> registrations;

    // The erase happens under the mutex, but end() runs after it is released, so the mutex is
    // never held across ending the block.
    void remove(const std::shared_ptr<Registration>& registration) {
        {
            std::lock_guard lock(mutex);
            std::erase(registrations, registration);
        }
        registration->block.end();
    }
};

// The token: the weak pointer lets it outlive its centre without keeping that centre's State
// alive, while the strong one keeps the registration reachable for removal.
class NotificationObserver {
public:
    NotificationObserver(std::weak_ptr<NotificationCenter::State> center, std::shared_ptr<Registration> registration)
        : center_(std::move(center)), registration_(std::move(registration)) {}
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    void remove(const std::shared_ptr<NotificationCenter::State>& center) const { center->remove(registration_); }
    // False for another centre's token or once this token's centre is gone, so removeObserver()
    // with such a token does nothing.
    bool belongsTo(const std::shared_ptr<NotificationCenter::State>& center) const { return center_.lock() == center; }

private:
    std::weak_ptr<NotificationCenter::State> center_;
    std::shared_ptr<Registration> registration_;
};

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter* center = new NotificationCenter; // lives until exit, like the process's own
    return *center;
}

std::shared_ptr<NotificationObserver> NotificationCenter::addObserverForName(std::optional<std::string> name,
                                                                             std::shared_ptr<const void> sender,
                                                                             std::shared_ptr<OperationQueue> queue,
                                                                             Block block) {
    std::optional<std::weak_ptr<const void>> observedSender;
    // A null sender leaves no observed sender, which matches every object.
    if (sender) observedSender = std::weak_ptr<const void>(sender);
    auto registration =
        std::make_shared<Registration>(std::move(name), std::move(observedSender), std::move(queue), std::move(block));
    {
        std::lock_guard lock(state_->mutex);
        // Appending keeps registration order, the order in which a post runs matching blocks.
        state_->registrations.push_back(registration);
    }
    return std::make_shared<NotificationObserver>(state_, std::move(registration));
}

void NotificationCenter::removeObserver(const std::shared_ptr<NotificationObserver>& observer) {
    if (observer && observer->belongsTo(state_)) observer->remove(state_);
}

void NotificationCenter::postNotificationName(std::string name, std::shared_ptr<const void> object,
                                              std::optional<Dictionary> userInfo) {
    postNotification(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

void NotificationCenter::postNotification(const Notification& notification) {
    // Copied under the lock and run outside it, so a block may itself post, add or remove
    // observers without waiting on this mutex.
    std::vector<std::shared_ptr<Registration>> matching;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& registration : state_->registrations)
            if (registration->matches(notification)) matching.push_back(registration);
    }
    for (const auto& registration : matching) {
        // Running in place when already on the queue avoids waiting on a queue for work that could
        // only run after the wait ends.
        if (!registration->queue || registration->queue->isCurrent()) {
            registration->block(notification);
            continue;
        }
        // Bound to another queue: run it there and wait, so that posting stays synchronous.
        dispatch::waitForBlockOn([&](dispatch::Block block) { registration->queue->addOperation(std::move(block)); },
                                 [&] { registration->block(notification); });
    }
}

// Registrations observing every name (no name) are not counted for any name.
std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    std::size_t count = 0;
    for (const auto& registration : state_->registrations)
        if (registration->name && *registration->name == name) ++count;
    return count;
}

} // namespace platform::foundation
