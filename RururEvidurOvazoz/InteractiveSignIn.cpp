// "createAccount" and "presentExplicitSignIn": the SDK's interactive sign-in over the top-most view
// controller, with the configured scopes and nonce, its outcome mapped as the quiet sign-in maps
// its errors.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "RururEvidurOvazoz/SharedFlowSteps.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/signin/SignIn.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::OneTapResponse;
using generated::OneTapResponseType;
using platform::bridge::Promise;
using platform::concurrency::CheckedContinuation;
using platform::concurrency::Task;
using platform::foundation::NSError;
using platform::signin::SignIn;
using platform::signin::SignInResult;

namespace {

/// The SDK's interactive sign-in over the top-most controller, with `object`'s configured scopes
/// and nonce read as it runs. Runs on the main actor.
Task<OneTapResponse> interactiveSignIn(std::shared_ptr<const HybridRururEvidurOvazoz> object);

} // namespace

std::shared_ptr<Promise<OneTapResponse>> HybridRururEvidurOvazoz::createAccount() {
    requireConfigured();
    return Promise<OneTapResponse>::async([self = holdSelf()] { return interactiveSignIn(self); });
}

std::shared_ptr<Promise<OneTapResponse>> HybridRururEvidurOvazoz::presentExplicitSignIn() {
    requireConfigured();
    return Promise<OneTapResponse>::async([self = holdSelf()] { return interactiveSignIn(self); });
}

namespace {

Task<OneTapResponse> interactiveSignIn(std::shared_ptr<const HybridRururEvidurOvazoz> object) {
    co_await platform::concurrency::onMainActor();
    auto presenting = HybridRururEvidurOvazoz::findPresentingViewController();
    if (!presenting) throw GoogleSignInNativeError::noActivity();

    const HybridRururEvidurOvazoz::StoredConfiguration stored = object->storedConfiguration();
    // No scopes configured means no list at all: the SDK is not handed an empty one.
    std::optional<std::vector<std::string>> additionalScopes;
    if (!stored.configuredScopes.empty()) additionalScopes = stored.configuredScopes;
    std::string nonce = nonceForRequest(stored.configuredNonce);

    co_return co_await platform::concurrency::withCheckedContinuation<OneTapResponse>(
        "interactiveSignIn()", [&](CheckedContinuation<OneTapResponse> continuation) {
            platform::dispatch::MainQueue::async([presenting, additionalScopes, nonce, continuation] {
                SignIn::sharedInstance().signIn(
                    presenting, std::nullopt, additionalScopes, nonce,
                    [continuation](std::shared_ptr<const SignInResult> result, std::optional<NSError> error) {
                        // An error decides, even when a result comes with it.
                        if (error)
                            resumeWithSignInError(continuation, *error);
                        else if (result && result->user())
                            std::move(continuation)
                                .resume(HybridRururEvidurOvazoz::makeSuccessResponse(*result->user(),
                                                                                     result->serverAuthCode()));
                        else
                            std::move(continuation)
                                .resume(OneTapResponse{.type = OneTapResponseType::cancelled, .data = std::nullopt});
                    });
            });
        });
}

} // namespace
} // namespace marbletoft::rurur_evidur_ovazoz
