// "getTokens": the signed-in user's ID token and access token, brought up to date by the token
// session beneath the user when there is one, else by the user's own refresh-if-needed. The two
// routes test the tokens in opposite orders, and the refresh route reads them from the user that
// its completion hands back.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "RururEvidurOvazoz/SharedFlowSteps.h"
#include "platform/concurrency/CheckedContinuation.h"
#include "platform/concurrency/Executor.h"
#include "platform/concurrency/Task.h"
#include "platform/signin/SignIn.h"
#include "platform/signin/TokenSession.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::GetTokensResponse;
using platform::bridge::Promise;

namespace {

using platform::concurrency::CheckedContinuation;
using platform::concurrency::Task;

constexpr const char* kNoSignedInUser = "No signed-in Google user. Sign in before calling getTokens().";
constexpr const char* kNoAccessToken = "No access token returned from Google Sign-In.";
constexpr const char* kNoIdToken = "No ID token returned from Google Sign-In.";

/// A token counts as missing when it is absent or has no characters; a text of spaces is a token.
bool isMissing(const std::optional<std::string>& token) { return !token || token->empty(); }

/// The token-session route of "getTokens": the state's fresh tokens, the access token tested
/// first. Called on the main actor; goes on there after its wait.
Task<GetTokensResponse> fetchTokens(std::shared_ptr<platform::signin::AuthorizationState> authState);
/// The refresh route of "getTokens": the tokens of the user that refresh-if-needed hands back,
/// the ID token tested first. Called on the main actor; goes on there after its wait.
Task<GetTokensResponse> fetchTokensViaRefreshIfNeeded(std::shared_ptr<const platform::signin::GoogleUser> user);

} // namespace

std::shared_ptr<Promise<GetTokensResponse>> HybridRururEvidurOvazoz::getTokens() {
    requireConfigured();
    return Promise<GetTokensResponse>::async([self = holdSelf()]() -> Task<GetTokensResponse> {
        co_await platform::concurrency::onMainActor();
        const auto user = platform::signin::SignIn::sharedInstance().currentUser();
        if (!user) throw GoogleSignInNativeError::signInRequired(kNoSignedInUser);
        // A failure on one route is final: it is not handed to the other.
        if (auto authState = tokenSessionState(user->authorizer()))
            co_return co_await fetchTokens(std::move(authState));
        co_return co_await fetchTokensViaRefreshIfNeeded(user);
    });
}

std::shared_ptr<platform::signin::AuthorizationState>
tokenSessionState(const std::shared_ptr<const platform::signin::Authorizer>& authorizer) {
    const auto session = std::dynamic_pointer_cast<const platform::signin::TokenSession>(authorizer);
    if (!session) return nullptr;
    return session->authState();
}

namespace {

Task<GetTokensResponse> fetchTokens(std::shared_ptr<platform::signin::AuthorizationState> authState) {
    co_await platform::concurrency::onMainActor();
    co_return co_await platform::concurrency::withCheckedContinuation<GetTokensResponse>(
        "fetchTokens(using:)", [&](CheckedContinuation<GetTokensResponse> continuation) {
            // The completion comes on whatever thread the token session chooses.
            authState->performActionWithFreshTokens([continuation](std::optional<std::string> accessToken,
                                                                   std::optional<std::string> idToken,
                                                                   std::optional<platform::foundation::NSError> error) {
                if (error)
                    return std::move(continuation)
                        .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(error->localizedDescription()));
                if (isMissing(accessToken))
                    return std::move(continuation)
                        .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(kNoAccessToken));
                if (isMissing(idToken))
                    return std::move(continuation)
                        .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(kNoIdToken));
                std::move(continuation).resume(GetTokensResponse{.idToken = *idToken, .accessToken = *accessToken});
            });
        });
}

Task<GetTokensResponse> fetchTokensViaRefreshIfNeeded(std::shared_ptr<const platform::signin::GoogleUser> user) {
    co_await platform::concurrency::onMainActor();
    co_return co_await platform::concurrency::withCheckedContinuation<GetTokensResponse>(
        "fetchTokensViaRefreshIfNeeded(user:)", [&](CheckedContinuation<GetTokensResponse> continuation) {
            // The completion comes on whatever thread the SDK chooses; the user it gives carries the
            // fresh tokens, and may be another object than the one asked.
            user->refreshTokensIfNeeded([continuation](std::shared_ptr<const platform::signin::GoogleUser> refreshed,
                                                       std::optional<platform::foundation::NSError> error) {
                if (error)
                    return std::move(continuation)
                        .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(error->localizedDescription()));
                if (!refreshed || !refreshed->idToken() || refreshed->idToken()->tokenString().empty())
                    return std::move(continuation)
                        .resumeThrowing(GoogleSignInNativeError::signInRequired(kNoSignedInUser));
                if (refreshed->accessToken().tokenString().empty())
                    return std::move(continuation)
                        .resumeThrowing(GoogleSignInNativeError::oneTapStartFailed(kNoAccessToken));
                std::move(continuation)
                    .resume(GetTokensResponse{.idToken = refreshed->idToken()->tokenString(),
                                              .accessToken = refreshed->accessToken().tokenString()});
            });
        });
}

} // namespace
} // namespace marbletoft::rurur_evidur_ovazoz
