// "clearCachedAccessToken": marks the signed-in user's token session for a refresh, so that the
// next fresh-token action hands out new tokens. Every step runs in one turn of the main thread, so
// the mark lands on the session of the very user whose access token was compared.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "RururEvidurOvazoz/SharedFlowSteps.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/foundation/StringEquality.h"
#include "platform/signin/SignIn.h"

namespace marbletoft::rurur_evidur_ovazoz {

using platform::bridge::Promise;

namespace {

constexpr const char* kNoSignedInUser = "No signed-in Google user. Sign in before clearing a cached access token.";
constexpr const char* kAccessTokenMismatch =
    "The provided access token does not match the current user's access token.";
constexpr const char* kNoTokenSession = "Unable to access the Google Sign-In token session.";

} // namespace

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::clearCachedAccessToken(const std::string& accessToken) {
    requireConfigured();
    return Promise<void>::async([self = holdSelf(), accessToken]() -> platform::concurrency::Task<void> {
        co_await platform::concurrency::onMainActor();
        // From here to the end nothing waits.
        const auto user = platform::signin::SignIn::sharedInstance().currentUser();
        if (!user) throw GoogleSignInNativeError::signInRequired(kNoSignedInUser);
        // An empty argument clears whatever the current token is.
        if (!accessToken.empty() && !platform::foundation::stringsEqual(accessToken, user->accessToken().tokenString()))
            throw GoogleSignInNativeError::oneTapStartFailed(kAccessTokenMismatch);
        const auto authState = tokenSessionState(user->authorizer());
        if (!authState) throw GoogleSignInNativeError::oneTapStartFailed(kNoTokenSession);
        authState->setNeedsTokenRefresh();
    });
}

} // namespace marbletoft::rurur_evidur_ovazoz
