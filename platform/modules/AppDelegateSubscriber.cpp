/*
 * Keeps the process-wide list of subscribers behind a mutex: add appends and returns a move-only
 * token whose destruction or reassignment takes that subscriber out again, and all copies the list
 * under the lock. The base subscriber's methods are empty defaults.
 */
#include "platform/modules/AppDelegateSubscriber.h"

#include <algorithm>
#include <mutex>

namespace platform::modules {
namespace {

struct SubscriberList {
    std::mutex mutex;
    std::vector<std::shared_ptr<AppDelegateSubscriber>> subscribers;
};

SubscriberList& subscriberList() {
    static SubscriberList* list = new SubscriberList; // registrations may outlive static destruction
    return *list;
}

void remove(const std::shared_ptr<AppDelegateSubscriber>& subscriber) {
    // A moved-from token holds null and removes nothing.
    if (!subscriber) return;
    SubscriberList& list = subscriberList();
    std::lock_guard lock(list.mutex);
    // Erases every entry equal to the pointer, so a subscriber added twice leaves the list when
    // either of its tokens ends.
    std::erase(list.subscribers, subscriber);
}

} // namespace

void AppDelegateSubscriber::applicationDidFinishLaunchingWithOptions(uikit::Application&,
                                                                     const std::optional<uikit::LaunchOptions>&) {}
void AppDelegateSubscriber::applicationOpenURL(uikit::Application&, const uikit::OpenURLContext&) {}
void AppDelegateSubscriber::applicationContinueUserActivity(uikit::Application&, const uikit::UserActivity&) {}
void AppDelegateSubscriber::applicationPerformActionForShortcutItem(uikit::Application&, const uikit::ShortcutItem&) {}

AppDelegateSubscribers::Registration::Registration(std::shared_ptr<AppDelegateSubscriber> subscriber)
    : subscriber_(std::move(subscriber)) {}

AppDelegateSubscribers::Registration::Registration(Registration&& other) noexcept
    : subscriber_(std::move(other.subscriber_)) {}

AppDelegateSubscribers::Registration& AppDelegateSubscribers::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The token's own subscriber leaves the list before it takes over the other's, whose
        // registration stays in place.
        remove(subscriber_);
        subscriber_ = std::move(other.subscriber_);
    }
    return *this;
}

AppDelegateSubscribers::Registration::~Registration() { remove(subscriber_); }

AppDelegateSubscribers::Registration AppDelegateSubscribers::add(std::shared_ptr<AppDelegateSubscriber> subscriber) {
    SubscriberList& list = subscriberList();
    std::lock_guard lock(list.mutex);
    list.subscribers.push_back(subscriber);
    // Appended under the lock before the token exists, so the subscriber hears events as soon as
    // add returns.
    return Registration(std::move(subscriber));
}

std::vector<std::shared_ptr<AppDelegateSubscriber>> AppDelegateSubscribers::all() {
    SubscriberList& list = subscriberList();
    std::lock_guard lock(list.mutex);
    // A copy, so callers iterate without holding the lock.
    return list.subscribers;
}

} // namespace platform::modules
