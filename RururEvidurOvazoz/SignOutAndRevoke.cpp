// "signOut" and "revokeAccess": the sign-in SDK forgets the user, or revokes the user's grant
// through its disconnect, which also signs out. Neither has the configured guard and neither task
// holds the object: "signOut" holds nothing, "revokeAccess" only its argument (its main-queue block
// a copy of it too, for the second check).

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "platform/concurrency/CheckedContinuation.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/StringEquality.h"
#include "platform/signin/SignIn.h"

namespace marbletoft::rurur_evidur_ovazoz {

using platform::bridge::Promise;

namespace {

constexpr const char* kNoSignedInUser = "No signed-in Google user. Sign in before calling revokeAccess().";
constexpr const char* kNotTheCurrentUser =
    "emailOrUniqueId does not match the current signed-in user on iOS. Only the active session can be revoked; "
    "call signIn() first or use signOut().";

/// None when `emailOrUniqueId` names the SDK's current user; else the error to fail with. Main
/// actor.
std::optional<GoogleSignInNativeError> checkRevokeTarget(const std::string& emailOrUniqueId);

} // namespace

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::signOut() {
    return Promise<void>::async([]() -> platform::concurrency::Task<void> {
        co_await platform::concurrency::onMainActor();
        platform::signin::SignIn::sharedInstance().signOut();
    });
}

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::revokeAccess(const std::string& emailOrUniqueId) {
    return Promise<void>::async([emailOrUniqueId]() -> platform::concurrency::Task<void> {
        co_await platform::concurrency::onMainActor();
        if (auto failure = checkRevokeTarget(emailOrUniqueId)) throw std::move(*failure);

        co_await platform::concurrency::onWorkerPool();
        co_await platform::concurrency::withCheckedContinuation<void>(
            "revokeAccess(emailOrUniqueId:)",
            [&emailOrUniqueId](platform::concurrency::CheckedContinuation<void> continuation) {
                platform::dispatch::MainQueue::async([continuation, emailOrUniqueId] {
                    // The disconnect acts on whoever is signed in when this block runs, a later turn
                    // than the check above: someone else may have signed in since. So the target is
                    // checked again in this turn, right before the disconnect.
                    if (auto failure = checkRevokeTarget(emailOrUniqueId))
                        return std::move(continuation).resumeThrowing(std::move(*failure));
                    platform::signin::SignIn::sharedInstance().disconnect(
                        [continuation](std::optional<platform::foundation::NSError> error) {
                            // The SDK's own error, unwrapped: JavaScript sees its Foundation form.
                            if (error) return std::move(continuation).resumeThrowing(std::move(*error));
                            std::move(continuation).resume();
                        });
                });
            });
    });
}

namespace {

std::optional<GoogleSignInNativeError> checkRevokeTarget(const std::string& emailOrUniqueId) {
    const auto user = platform::signin::SignIn::sharedInstance().currentUser();
    if (!user) return GoogleSignInNativeError::signInRequired(kNoSignedInUser);
    const std::string identifier = user->userID().value_or("");
    const std::string email = user->profile() ? user->profile()->email() : "";
    // An absent identifier reads as the empty text and is compared all the same; an empty email never
    // matches.
    if (platform::foundation::stringsEqual(emailOrUniqueId, identifier)) return std::nullopt;
    if (!email.empty() && platform::foundation::stringsEqual(emailOrUniqueId, email)) return std::nullopt;
    return GoogleSignInNativeError::oneTapStartFailed(kNotTheCurrentUser);
}

} // namespace
} // namespace marbletoft::rurur_evidur_ovazoz
