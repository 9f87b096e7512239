#pragma once

// The process's notification centre. Observers register for a notification name (or every name),
// from one sender or any, with or without an operation queue; posting is synchronous: it returns
// after every matching observer has run. An observer without a queue runs on the posting thread;
// one bound to a queue runs on that queue (in place when the post is already on it, otherwise the
// post waits until it has run). Registration answers a token; the registration stays in force,
// and its block goes on running for every matching post, until removeObserver() is called with
// that token, whatever becomes of the token meanwhile. Once removeObserver() has returned the block
// never starts again; a run of it already under way on another thread is not waited for, and what
// the block captured goes when the last such run ends. No lock is held while a block runs. Every
// operation is safe from any thread.

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::foundation {

struct Notification {
    std::string name;
    /// The sender, compared by identity; null for none.
    std::shared_ptr<const void> object;
    std::optional<Dictionary> userInfo;
};

/// The registration token ("any object" to its holder). Opaque; letting it go ends nothing.
class NotificationObserver;

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    /// `name` none observes every name; `sender` null observes every sender; `queue` null runs the
    /// block on the posting thread. The block is the last argument.
    std::shared_ptr<NotificationObserver> addObserverForName(std::optional<std::string> name,
                                                             std::shared_ptr<const void> sender,
                                                             std::shared_ptr<OperationQueue> queue, Block block);
    void removeObserver(const std::shared_ptr<NotificationObserver>& observer);

    void postNotificationName(std::string name, std::shared_ptr<const void> object, std::optional<Dictionary> userInfo);
    void postNotification(const Notification& notification);

    /// How many registrations are in force: for tests that check a relay registered exactly once.
    std::size_t observerCount(const std::string& name) const;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    friend class NotificationObserver;
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform::foundation
