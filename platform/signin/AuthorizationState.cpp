#include "platform/signin/AuthorizationState.h"

#include "platform/dispatch/MainThread.h"
#include "platform/signin/OperationScript.h"

namespace platform::signin {

void AuthorizationState::performActionWithFreshTokens(FreshTokensCompletion completion) {
    // The tokens handed out are fresh, so the mark goes; a call off the main thread, which stops
    // before it does anything, leaves it. relaxed: an exchange reads the latest mark whatever its
    // order, and the mark publishes nothing else.
    const bool refreshDue = dispatch::isMainThread() && needsTokenRefresh_.exchange(false, std::memory_order_relaxed);
    OperationScript::shared().run({.operation = Operation::PerformActionWithFreshTokens,
                                   .authorizationState = weak_from_this().lock(),
                                   .tokenRefreshDue = refreshDue},
                                  [completion = std::move(completion)](const Outcome& outcome) {
                                      completion(outcome.accessToken, outcome.idToken, outcome.error);
                                  });
}

void AuthorizationState::setNeedsTokenRefresh() {
    OperationScript::shared().record(
        {.operation = Operation::SetNeedsTokenRefresh, .authorizationState = weak_from_this().lock()});
    // relaxed: nothing written before the mark is read by whoever sees it.
    needsTokenRefresh_.store(true, std::memory_order_relaxed);
}

} // namespace platform::signin
