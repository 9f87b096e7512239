// "clearCachedAccessToken" through the bridge: its steps in order (signed-in user, comparison,
// token session), the mark on the session's authorization state, and all of it in one turn of the
// main thread. Tokens are compared, never printed.

#include "tests/harness/SignInKit.h"

#include <optional>
#include <string>

using platform::bridge::JsPromise;
using platform::bridge::PromiseState;
using platform::host::JsValue;
using platform::signin::CallingTurn;
using platform::signin::Operation;
using namespace harness;

namespace {

// Signed-out rejections use signInRequired, while the two texts below use oneTapStartFailed.
const std::string kNoSignedInUser =
    "signInRequired(\"No signed-in Google user. Sign in before clearing a cached access token.\")";
// The apostrophe inside the quoted message is escaped with a backslash in the rejection text.
const std::string kMismatch =
    "oneTapStartFailed(\"The provided access token does not match the current user\\'s access token.\")";
const std::string kNoTokenSession = "oneTapStartFailed(\"Unable to access the Google Sign-In token session.\")";

// One call: who is signed in, with what kind of authorizer and token, what is passed, and the
// expected rejection.
struct ClearCase {
    std::string name;
    /// None when nobody is signed in.
    std::optional<AuthorizerKind> signedIn;
    std::string currentAccessToken;
    std::string argument;
    /// Empty when the promise resolves.
    std::string rejection;
};

class ClearCachedAccessToken : public SignInFixture {};

// The steps decide in order: no signed-in user rejects first, even for an empty argument; then a
// non-empty argument must match the current token; only then must the authorizer be a token
// session or a subclass of one. A Key authorizer with the wrong token therefore gets kMismatch,
// not kNoTokenSession. The match is exact in letter case and spaces, yet canonically equivalent
// texts count as equal.
TEST_F(ClearCachedAccessToken, StepsDecideInOrderAndOnlyAResolvedCallSetsTheMark) {
    const std::string precomposed = "token-caf\xC3\xA9";
    const std::string decomposed = "token-cafe\xCC\x81";
    const std::vector<ClearCase> cases = {
        {"signed out, with an argument", std::nullopt, "", "access", kNoSignedInUser},
        {"signed out, empty argument", std::nullopt, "", "", kNoSignedInUser},
        {"the current token, token session", AuthorizerKind::TokenSession, "access", "access", ""},
        {"the current token, token session subclass", AuthorizerKind::SavedTokenSession, "access", "access", ""},
        {"empty argument clears whatever the token is", AuthorizerKind::TokenSession, "access", "", ""},
        {"empty argument, the user's token empty too", AuthorizerKind::TokenSession, "", "", ""},
        {"a canonically equivalent text is the same token", AuthorizerKind::TokenSession, precomposed, decomposed, ""},
        {"another token", AuthorizerKind::TokenSession, "access", "other", kMismatch},
        {"the token in other letter case", AuthorizerKind::TokenSession, "access", "ACCESS", kMismatch},
        {"the token with a trailing space", AuthorizerKind::TokenSession, "access", "access ", kMismatch},
        {"a space against an empty token", AuthorizerKind::TokenSession, "", " ", kMismatch},
        {"the comparison comes before the token-session test", AuthorizerKind::Key, "access", "other", kMismatch},
        {"empty argument, another kind of authorizer", AuthorizerKind::Key, "access", "", kNoTokenSession},
        {"empty argument, no authorizer", AuthorizerKind::None, "access", "", kNoTokenSession},
        {"the current token, no authorizer", AuthorizerKind::None, "access", "access", kNoTokenSession},
    };

    const JsValue object = configuredObject();
    for (const auto& c : cases) {
        // The SDK is reset so marks, calls and the user from the previous case do not carry over;
        // `user` stays null for signed-out rows.
        sdk.resetForTesting();
        User user;
        if (c.signedIn) {
            user = userNamed("ada", {.authorizer = *c.signedIn, .accessToken = c.currentAccessToken});
            sdk.setCurrentUserForTesting(user);
        }

        const auto promise = settled(call(object, "clearCachedAccessToken", {JsValue::string(c.argument)}));
        if (c.rejection.empty()) {
            ASSERT_EQ(promise->state(), PromiseState::Resolved)
                << c.name << ": " << promise->rejectionMessage().value_or("");
            EXPECT_TRUE(promise->value()->isUndefined()) << c.name;
        } else {
            EXPECT_EQ(promise->rejectionMessage(), c.rejection) << c.name;
        }

        // Marks are looked for on the main thread within a main-actor step; a resolved call makes
        // exactly one and a rejected call none.
        const auto marks = callsOnMainThread(Operation::SetNeedsTokenRefresh, CallingTurn::MainActorStep, c.name);
        EXPECT_EQ(marks.size(), c.rejection.empty() ? 1u : 0u) << c.name;
        // Only when a user was set is there a session whose flag can be read; it must be set
        // exactly when the call resolved.
        if (const auto authState = user ? authStateOf(*user) : nullptr) {
            EXPECT_EQ(authState->needsTokenRefreshForTesting(), c.rejection.empty()) << c.name;
            if (!marks.empty()) {
                EXPECT_TRUE(marks[0].authorizationState == authState) << c.name << ": the user's session";
            }
        }
        // The mark is the only scripted call, so nothing fetched or refreshed a token.
        EXPECT_EQ(script.calls().size(), marks.size()) << c.name << ": no token is fetched or refreshed";
        EXPECT_TRUE(sdk.currentUser() == user) << c.name << ": the sign-in is left as it was";
    }
}

// The mark must be set in the same main-thread turn that reads the current user: it is already set
// right after the read, swapping the user before the promise settles does not mark the new one,
// and the user is read once.
TEST_F(ClearCachedAccessToken, TheMarkIsSetInTheTurnThatReadsTheUser) {
    const auto ada = userNamed("ada", {.authorizer = AuthorizerKind::TokenSession});
    const auto grace = userNamed("grace", {.authorizer = AuthorizerKind::TokenSession});
    sdk.setCurrentUserForTesting(ada);
    const JsValue object = configuredObject();
    // The call starts without turning the main thread, so the test can stop right after the user
    // read and swap the user before the next turn.
    const auto promise =
        JsPromise::from(callWithoutTurning(object, "clearCachedAccessToken", {JsValue::string("access-ada")}));
    ASSERT_TRUE(promise);

    harness::pumpUntil([&] { return sdk.currentUserReadsForTesting().onMainThread == 1; }, "the user read");
    // No other turn has run since the read: a step that waited would not have marked yet.
    EXPECT_TRUE(authStateOf(*ada)->needsTokenRefreshForTesting());
    sdk.setCurrentUserForTesting(grace);

    harness::pumpUntil([&] { return promise->isSettled(); }, "the promise to settle");
    EXPECT_EQ(promise->state(), PromiseState::Resolved);
    EXPECT_FALSE(authStateOf(*grace)->needsTokenRefreshForTesting());
    EXPECT_EQ(sdk.currentUserReadsForTesting().onMainThread, 1u);
}

// After clearing with an empty argument, the next getTokens fetch goes out with tokenRefreshDue
// set.
TEST_F(ClearCachedAccessToken, AMarkedSessionRefreshesOnTheNextGetTokens) {
    const auto ada = userNamed("ada", {.authorizer = AuthorizerKind::TokenSession});
    sdk.setCurrentUserForTesting(ada);
    const JsValue object = configuredObject();
    EXPECT_EQ(settled(call(object, "clearCachedAccessToken", {JsValue::string("")}))->state(), PromiseState::Resolved);
    script.answer(Operation::PerformActionWithFreshTokens, {.accessToken = "new-access", .idToken = "new-id"});
    EXPECT_EQ(settled(call(object, "getTokens"))->state(), PromiseState::Resolved);
    const auto fetches = script.callsOf(Operation::PerformActionWithFreshTokens);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_TRUE(fetches[0].tokenRefreshDue);
}

} // namespace
