// "signIn", the quiet sign-in: the user the SDK holds already, else the sign-in it stored on an
// earlier run, restored without showing anything. Also the mapping of the SDK's error codes that
// both sign-in paths share.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "RururEvidurOvazoz/SharedFlowSteps.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/signin/SignIn.h"
#include "platform/signin/SignInError.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::OneTapResponse;
using generated::OneTapResponseType;
using platform::bridge::Promise;
using platform::concurrency::CheckedContinuation;
using platform::concurrency::Task;
using platform::foundation::NSError;
using platform::signin::GoogleUser;
using platform::signin::SignIn;
using platform::signin::SignInErrorCode;

namespace {

/// Waits for the SDK's restore of the sign-in it stored: its success response,
/// noSavedCredentialFound, or what mapSignInError makes of its error. Runs on the main actor.
Task<OneTapResponse> restorePreviousSignIn();
/// The response that an SDK error stands for, by its code alone, whatever its domain; none when
/// it stands for none. Never carries a server auth code. Any thread.
std::optional<OneTapResponse> mapSignInError(const NSError& error);

} // namespace

std::shared_ptr<Promise<OneTapResponse>> HybridRururEvidurOvazoz::signIn() {
    requireConfigured();
    return Promise<OneTapResponse>::async([self = holdSelf()]() -> Task<OneTapResponse> {
        co_await platform::concurrency::onMainActor();
        const auto user = SignIn::sharedInstance().currentUser();
        co_await platform::concurrency::onWorkerPool();
        if (user) co_return makeSuccessResponse(*user, std::nullopt);
        co_return co_await restorePreviousSignIn();
    });
}

namespace {

Task<OneTapResponse> restorePreviousSignIn() {
    co_await platform::concurrency::onMainActor();
    co_return co_await platform::concurrency::withCheckedContinuation<OneTapResponse>(
        "restorePreviousSignIn()", [](CheckedContinuation<OneTapResponse> continuation) {
            platform::dispatch::MainQueue::async([continuation] {
                // The SDK may complete on any thread; what follows only maps and resumes.
                SignIn::sharedInstance().restorePreviousSignIn(
                    [continuation](std::shared_ptr<const GoogleUser> user, std::optional<NSError> error) {
                        if (error)
                            resumeWithSignInError(continuation, *error);
                        else if (user)
                            std::move(continuation)
                                .resume(HybridRururEvidurOvazoz::makeSuccessResponse(*user, std::nullopt));
                        else
                            std::move(continuation)
                                .resume(OneTapResponse{.type = OneTapResponseType::noSavedCredentialFound,
                                                       .data = std::nullopt});
                    });
            });
        });
}

std::optional<OneTapResponse> mapSignInError(const NSError& error) {
    switch (static_cast<SignInErrorCode>(error.code())) {
    case SignInErrorCode::ScopesAlreadyGranted:
        if (const auto user = SignIn::sharedInstance().currentUser())
            return HybridRururEvidurOvazoz::makeSuccessResponse(*user, std::nullopt);
        return std::nullopt;
    case SignInErrorCode::Canceled: return OneTapResponse{.type = OneTapResponseType::cancelled, .data = std::nullopt};
    case SignInErrorCode::HasNoStoredSignIn:
        return OneTapResponse{.type = OneTapResponseType::noSavedCredentialFound, .data = std::nullopt};
    default: return std::nullopt;
    }
}

} // namespace

void resumeWithSignInError(CheckedContinuation<OneTapResponse> continuation, const NSError& error) {
    if (auto response = mapSignInError(error))
        std::move(continuation).resume(std::move(*response));
    else
        std::move(continuation)
            .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(error.localizedDescription()));
}

} // namespace marbletoft::rurur_evidur_ovazoz
