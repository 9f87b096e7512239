// The promise methods whose work is not built yet. Each already runs the way it will: its guard on
// the calling thread, its task holding the object or not, and a body on the main actor. The body
// rejects, so that no promise is left pending.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "platform/concurrency/Executor.h"

namespace marbletoft::rurur_evidur_ovazoz {
namespace {

using platform::concurrency::Task;

template <typename Result>
Task<Result> notAvailableYet(std::string method) {
    co_await platform::concurrency::onMainActor();
    throw GoogleSignInNativeError::oneTapStartFailed(method + "() is not available yet.");
}

} // namespace

std::shared_ptr<Promise<GetTokensResponse>> HybridRururEvidurOvazoz::getTokens() {
    requireConfigured();
    return Promise<GetTokensResponse>::async(
        [self = holdSelf()] { return notAvailableYet<GetTokensResponse>("getTokens"); });
}

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::clearCachedAccessToken(const std::string& accessToken) {
    requireConfigured();
    return Promise<void>::async(
        [self = holdSelf(), accessToken] { return notAvailableYet<void>("clearCachedAccessToken"); });
}

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::signOut() {
    return Promise<void>::async([] { return notAvailableYet<void>("signOut"); });
}

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::revokeAccess(const std::string& emailOrUniqueId) {
    return Promise<void>::async([emailOrUniqueId] { return notAvailableYet<void>("revokeAccess"); });
}

} // namespace marbletoft::rurur_evidur_ovazoz
