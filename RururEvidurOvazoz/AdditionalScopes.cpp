// "requestScopes": further scopes for the signed-in user, through the user's add-scopes or, with
// offline access configured, a new interactive sign-in that asks for them; either outcome mapped
// to the access token the user holds afterwards and any server auth code.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "RururEvidurOvazoz/SharedFlowSteps.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/signin/SignIn.h"
#include "platform/signin/SignInError.h"
#include "platform/signin/SignInResult.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::OneTapAuthorizationResult;
using platform::bridge::Promise;
using platform::concurrency::Task;
using platform::foundation::NSError;

namespace {

using platform::concurrency::CheckedContinuation;
using platform::signin::SignIn;
using platform::signin::SignInResult;

// Message for both missing-user checks in this file.
constexpr const char* kNoSignedInUser = "No signed-in Google user. Sign in before requesting additional scopes.";

/// Further scopes for the signed-in user, through add-scopes or, with offline access configured in
/// `object`, a new interactive sign-in. Run on the main actor.
Task<OneTapAuthorizationResult> requestAdditionalScopes(std::shared_ptr<const HybridRururEvidurOvazoz> object,
                                                        std::vector<std::string> scopes);
// Runs a new interactive sign-in with the requested scopes and, when known, the current user's
// email as login hint; its outcome goes through mapScopeResult like the add-scopes path.
Task<OneTapAuthorizationResult>
requestAdditionalScopesWithOfflineAccess(std::shared_ptr<const HybridRururEvidurOvazoz> object,
                                         std::vector<std::string> scopes,
                                         std::shared_ptr<platform::uikit::ViewController> presenting);
/// Resumes a scope request's wait with what the SDK's outcome stands for. On the main queue.
void mapScopeResult(CheckedContinuation<OneTapAuthorizationResult> continuation,
                    std::shared_ptr<const SignInResult> result, std::optional<NSError> error);

/// Both fields are always set: a text, or null.
OneTapAuthorizationResult authorization(const std::shared_ptr<const platform::signin::GoogleUser>& user,
                                        std::optional<std::string> serverAuthCode) {
    // With no user the token stays empty, so it becomes null.
    std::optional<std::string> accessToken;
    if (user) accessToken = user->accessToken().tokenString();
    return {.accessToken = platform::bridge::orNull(std::move(accessToken)),
            .serverAuthCode = platform::bridge::orNull(std::move(serverAuthCode))};
}

} // namespace

// requireConfigured runs on the calling thread before any promise exists; the scope list is copied
// into the closure, so the caller's vector need not outlive the call.
std::shared_ptr<Promise<OneTapAuthorizationResult>>
HybridRururEvidurOvazoz::requestScopes(const std::vector<std::string>& scopes) {
    requireConfigured();
    return Promise<OneTapAuthorizationResult>::async(
        [self = holdSelf(), scopes] { return requestAdditionalScopes(self, scopes); });
}

namespace {

Task<OneTapAuthorizationResult> requestAdditionalScopes(std::shared_ptr<const HybridRururEvidurOvazoz> object,
                                                        std::vector<std::string> scopes) {
    // The presenting view controller and the current user are read only after the hop to the main
    // actor.
    co_await platform::concurrency::onMainActor();
    auto presenting = HybridRururEvidurOvazoz::findPresentingViewController();
    // The order of the checks matters: with no view controller the error is noActivity, even when
    // nobody is signed in.
    if (!presenting) throw GoogleSignInNativeError::noActivity();
    if (!SignIn::sharedInstance().currentUser()) throw GoogleSignInNativeError::oneTapStartFailed(kNoSignedInUser);

    // Offline access switches from the user's add-scopes to a full sign-in.
    if (object->storedConfiguration().offlineAccess)
        co_return co_await requestAdditionalScopesWithOfflineAccess(std::move(object), std::move(scopes),
                                                                    std::move(presenting));

    // On this path nothing is awaited between the first check and this read.
    const auto user = SignIn::sharedInstance().currentUser();
    if (!user) throw GoogleSignInNativeError::oneTapStartFailed(kNoSignedInUser);
    // The outer lambda captures by reference, but the main-queue block copies user, scopes,
    // presenting and continuation, so nothing it refers to ends with this call.
    co_return co_await platform::concurrency::withCheckedContinuation<OneTapAuthorizationResult>(
        "requestAdditionalScopes(_:)", [&](CheckedContinuation<OneTapAuthorizationResult> continuation) {
            platform::dispatch::MainQueue::async([user, scopes, presenting, continuation] {
                user->addScopes(scopes, presenting,
                                [continuation](std::shared_ptr<const SignInResult> result,
                                               std::optional<platform::foundation::NSError> error) {
                                    // mapScopeResult resumes the continuation once on every branch
                                    // and then returns.
                                    mapScopeResult(continuation, std::move(result), std::move(error));
                                });
            });
        });
}

Task<OneTapAuthorizationResult>
requestAdditionalScopesWithOfflineAccess(std::shared_ptr<const HybridRururEvidurOvazoz> object,
                                         std::vector<std::string> scopes,
                                         std::shared_ptr<platform::uikit::ViewController> presenting) {
    co_await platform::concurrency::onMainActor();
    // No login hint when there is no current user or it has no profile.
    std::optional<std::string> loginHint;
    if (const auto user = SignIn::sharedInstance().currentUser(); user && user->profile())
        loginHint = user->profile()->email();
    std::string nonce = nonceForRequest(object->storedConfiguration().configuredNonce);

    co_return co_await platform::concurrency::withCheckedContinuation<OneTapAuthorizationResult>(
        "requestAdditionalScopesWithOfflineAccess(scopes:presenting:)",
        [&](CheckedContinuation<OneTapAuthorizationResult> continuation) {
            // The requested list alone, as given: the configured scopes are not added to it.
            platform::dispatch::MainQueue::async([presenting, loginHint, scopes, nonce, continuation] {
                SignIn::sharedInstance().signIn(presenting, loginHint, scopes, nonce,
                                                [continuation](std::shared_ptr<const SignInResult> result,
                                                               std::optional<platform::foundation::NSError> error) {
                                                    mapScopeResult(continuation, std::move(result), std::move(error));
                                                });
            });
        });
}

void mapScopeResult(CheckedContinuation<OneTapAuthorizationResult> continuation,
                    std::shared_ptr<const SignInResult> result, std::optional<NSError> error) {
    using platform::signin::SignInErrorCode;
    // The result may be null, even alongside an error; both fields are read up front so every
    // branch can use them.
    const auto resultUser = result ? result->user() : nullptr;
    const auto serverAuthCode = result ? result->serverAuthCode() : std::nullopt;
    if (!error) {
        // Success with a null result resolves with both fields null.
        std::move(continuation).resume(authorization(resultUser, serverAuthCode));
        return;
    }
    switch (static_cast<SignInErrorCode>(error->code())) {
    // Cancelling is not an error: the promise resolves with a null token and a null auth code.
    case SignInErrorCode::Canceled: std::move(continuation).resume(authorization(nullptr, std::nullopt)); return;
    case SignInErrorCode::ScopesAlreadyGranted: {
        // Everything asked for is granted already: the token the user holds now.
        const auto user = result ? resultUser : SignIn::sharedInstance().currentUser();
        std::move(continuation).resume(authorization(user, serverAuthCode));
        return;
    }
    default:
        // Any other code rejects with oneTapStartFailed carrying the SDK's localized description.
        std::move(continuation)
            .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(error->localizedDescription()));
        return;
    }
}

} // namespace
} // namespace marbletoft::rurur_evidur_ovazoz
