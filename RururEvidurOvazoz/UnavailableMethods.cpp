// The promise methods whose work is not built yet. Each already runs the way it will: its guard on
// the calling thread, its task holding the object or not, and a body on the main actor. The body
// rejects, so that no promise is left pending.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "platform/concurrency/Executor.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::GetTokensResponse;
using generated::OneTapAuthorizationResult;
using generated::OneTapResponse;
using platform::bridge::Promise;

namespace {

using platform::concurrency::Task;

template <typename Result>
Task<Result> notAvailableYet(std::string method) {
    co_await platform::concurrency::onMainActor();
    throw GoogleSignInNativeError::oneTapStartFailed(method + "() is not available yet.");
}

} // namespace

std::shared_ptr<Promise<OneTapResponse>> HybridRururEvidurOvazoz::signIn() {
    requireConfigured();
    return Promise<OneTapResponse>::async([self = holdSelf()] { return notAvailableYet<OneTapResponse>("signIn"); });
}

std::shared_ptr<Promise<OneTapResponse>> HybridRururEvidurOvazoz::createAccount() {
    requireConfigured();
    return Promise<OneTapResponse>::async(
        [self = holdSelf()] { return notAvailableYet<OneTapResponse>("createAccount"); });
}

std::shared_ptr<Promise<OneTapResponse>> HybridRururEvidurOvazoz::presentExplicitSignIn() {
    requireConfigured();
    return Promise<OneTapResponse>::async(
        [self = holdSelf()] { return notAvailableYet<OneTapResponse>("presentExplicitSignIn"); });
}

std::shared_ptr<Promise<OneTapAuthorizationResult>> HybridRururEvidurOvazoz::requestScopes(
    const std::vector<std::string>& scopes) {
    requireConfigured();
    return Promise<OneTapAuthorizationResult>::async(
        [self = holdSelf(), scopes] { return notAvailableYet<OneTapAuthorizationResult>("requestScopes"); });
}

} // namespace marbletoft::rurur_evidur_ovazoz
