#pragma once

// The authorization state of a token session: it hands out fresh tokens through its fresh-token
// action and carries the needs-token-refresh mark, which makes the next fresh-token action refresh
// the tokens before it hands them out (that action takes the mark away). Both operations are
// main-thread only; a call from another thread is a fatal error, which stops it before it does
// anything. What the action completes with is scripted by tests (OperationScript.h): its
// completion comes exactly once, on the thread the test chose, the main queue unless it chose
// otherwise.

#include "platform/foundation/NSError.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::signin {

/// Called with, in this order: the access token's text or none, the ID token's text or none, an
/// error or none.
using FreshTokensCompletion =
    std::function<void(std::optional<std::string> accessToken, std::optional<std::string> idToken,
                       std::optional<foundation::NSError> error)>;

class AuthorizationState : public std::enable_shared_from_this<AuthorizationState> {
public:
    /// The fresh-token action. Main thread.
    void performActionWithFreshTokens(FreshTokensCompletion completion);
    /// The needs-token-refresh mark. Main thread.
    void setNeedsTokenRefresh();

    /// Whether the mark is set. Any thread.
    bool needsTokenRefreshForTesting() const {
        // relaxed: the mark publishes nothing else, so a reader needs only the flag itself; what a
        // test did before reading (a join, a settled future, a turn of the main run loop) already
        // orders the read after the write it waited for.
        return needsTokenRefresh_.load(std::memory_order_relaxed);
    }

private:
    // Written on the main thread only, by the two operations; read there and by tests on any
    // thread. Atomic so that a read elsewhere is no data race; it guards no other data.
    std::atomic<bool> needsTokenRefresh_{false};
};

} // namespace platform::signin
