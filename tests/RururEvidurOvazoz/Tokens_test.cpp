// "getTokens" through the bridge: the route the user's authorizer picks, each route's outcome rows
// in order, where the SDK is called, and calls in flight. Tokens are compared, never printed.

#include "tests/harness/SignInKit.h"

#include <optional>
#include <string>
#include <utility>

using platform::bridge::JsPromise;
using platform::bridge::PromiseState;
using platform::host::JsValue;
using platform::signin::CallingTurn;
using platform::signin::CompletionThread;
using platform::signin::Operation;
using platform::signin::Outcome;
using namespace harness;

namespace {

// The expected rejection messages are compared whole with the promise's message. In
// kCouldNotComplete the apostrophe is escaped, while the error description given to the SDK in the
// rows below has a plain apostrophe, so the bridge's message is expected to carry that description
// with its apostrophe escaped.
const std::string kNoSignedInUser = "signInRequired(\"No signed-in Google user. Sign in before calling getTokens().\")";
const std::string kNoAccessToken = "oneTapStartFailed(\"No access token returned from Google Sign-In.\")";
const std::string kNoIdToken = "oneTapStartFailed(\"No ID token returned from Google Sign-In.\")";
const std::string kCouldNotComplete = "oneTapStartFailed(\"The operation couldn\\'t be completed.\")";

// The exact record a resolved promise must equal: two string entries, the ID token under "idToken"
// and the access token under "accessToken".
JsValue tokensRecord(const std::string& idToken, const std::string& accessToken) {
    return JsValue::object({{"idToken", JsValue::string(idToken)}, {"accessToken", JsValue::string(accessToken)}});
}

/// Expects the promise resolved with exactly these tokens, without printing them.
void expectTokens(const std::shared_ptr<JsPromise>& promise, const std::string& idToken, const std::string& accessToken,
                  const std::string& caseName) {
    // An ASSERT here returns from expectTokens only, so the calling loop goes on to the next row.
    // It also keeps value() from being read on a rejected promise. The rejection message is
    // printed because it holds no token.
    ASSERT_EQ(promise->state(), PromiseState::Resolved)
        << caseName << ": rejected with " << promise->rejectionMessage().value_or("");
    // Only the outcome of the comparison is reported, with the case name, so a mismatch never
    // writes either token to the test log.
    EXPECT_TRUE(promise->value()->deepEquals(tokensRecord(idToken, accessToken))) << caseName << ": tokens";
}

// The two authorizer kinds that send getTokens to the fresh-token action. Every other kind,
// including None and Key in the rows below, is expected on the refresh-if-needed route.
bool takesTokenSessionRoute(AuthorizerKind kind) {
    return kind == AuthorizerKind::TokenSession || kind == AuthorizerKind::SavedTokenSession;
}

// One row of the route table. `authorizer` picks the route and so which scripted operation answers
// with `outcome`. `tokens` is set on rows that resolve, and `rejection` is read only when it is
// empty.
struct TokensCase {
    std::string name;
    AuthorizerKind authorizer;
    /// Of the fresh-token action on the token-session route, of refresh-if-needed otherwise.
    Outcome outcome;
    // The thread the scripted completion runs on. Rows vary it so that each outcome row is
    // expected to give the same result whether the completion comes on the SDK's thread, on the
    // main queue or at once.
    CompletionThread thread;
    /// The ID token and access token it resolves with; none when it rejects with `rejection`.
    std::optional<std::pair<std::string, std::string>> tokens;
    // Defaults to empty so that resolving rows can leave it out.
    std::string rejection = {};
};

// The test bodies reach sdk, script and the call helpers through SignInFixture and the harness
// namespace.
class Tokens : public SignInFixture {};

TEST_F(Tokens, EachRouteWalksItsOutcomeRowsInOrder) {
    const std::string cannotComplete = "The operation couldn't be completed.";
    // Builds a user named "grace", who is not the current user "ada", so that refresh rows can
    // tell the completion's user from the current one. A null ID token also marks the user
    // Missing::IdToken. An empty string keeps Missing::Nothing and gives an empty token instead.
    const auto other = [](std::optional<std::string> idToken, std::string accessToken) {
        return userNamed("grace", {.missing = idToken ? Missing::Nothing : Missing::IdToken,
                                   .idToken = idToken,
                                   .accessToken = std::move(accessToken)});
    };
    // Within each route the rows follow the order of its checks, so a row that fails two checks
    // shows which one wins. For example, an empty access token with an ID token present rejects
    // with kNoAccessToken. On the refresh route, a user without an ID token and a user with both
    // tokens empty both reject as kNoSignedInUser, and only a missing access token gets its own
    // message.
    const std::vector<TokensCase> cases = {
        // The token-session route: an error, then the access token, then the ID token.
        {"session: an error wins over both tokens",
         AuthorizerKind::TokenSession,
         {.accessToken = "access", .idToken = "id", .error = errorOf("org.example.other", -5, cannotComplete)},
         CompletionThread::SDKThread,
         std::nullopt,
         kCouldNotComplete},
        {"session: an error of code -4 from another domain",
         AuthorizerKind::TokenSession,
         {.error = errorOf("org.example.other", -4, cannotComplete)},
         CompletionThread::MainQueue,
         std::nullopt,
         kCouldNotComplete},
        {"session: both tokens missing",
         AuthorizerKind::TokenSession,
         {},
         CompletionThread::MainQueue,
         std::nullopt,
         kNoAccessToken},
        {"session: access token empty, ID token present",
         AuthorizerKind::TokenSession,
         {.accessToken = "", .idToken = "id"},
         CompletionThread::AtOnce,
         std::nullopt,
         kNoAccessToken},
        {"session: access token present, ID token missing",
         AuthorizerKind::TokenSession,
         {.accessToken = "access"},
         CompletionThread::SDKThread,
         std::nullopt,
         kNoIdToken},
        {"session: access token present, ID token empty",
         AuthorizerKind::TokenSession,
         {.accessToken = "access", .idToken = ""},
         CompletionThread::MainQueue,
         std::nullopt,
         kNoIdToken},
        {"session: both tokens",
         AuthorizerKind::TokenSession,
         {.accessToken = "access", .idToken = "id"},
         CompletionThread::SDKThread,
         std::pair<std::string, std::string>{"id", "access"}},
        {"session subclass: both tokens",
         AuthorizerKind::SavedTokenSession,
         {.accessToken = "access", .idToken = "id"},
         CompletionThread::MainQueue,
         std::pair<std::string, std::string>{"id", "access"}},
        {"session: tokens of a single space are tokens",
         AuthorizerKind::TokenSession,
         {.accessToken = " ", .idToken = " "},
         CompletionThread::AtOnce,
         std::pair<std::string, std::string>{" ", " "}},
        // The refresh route: an error, then the user and its ID token, then the access token.
        {"refresh: an error wins over a user",
         AuthorizerKind::None,
         {.user = other("id", "access"), .error = errorOf("org.example.other", -8, cannotComplete)},
         CompletionThread::SDKThread,
         std::nullopt,
         kCouldNotComplete},
        {"refresh: neither a user nor an error",
         AuthorizerKind::None,
         {},
         CompletionThread::MainQueue,
         std::nullopt,
         kNoSignedInUser},
        {"refresh: a user without an ID token",
         AuthorizerKind::Key,
         {.user = other(std::nullopt, "access")},
         CompletionThread::AtOnce,
         std::nullopt,
         kNoSignedInUser},
        {"refresh: both tokens empty",
         AuthorizerKind::None,
         {.user = other("", "")},
         CompletionThread::MainQueue,
         std::nullopt,
         kNoSignedInUser},
        {"refresh: ID token present, access token empty",
         AuthorizerKind::None,
         {.user = other("id", "")},
         CompletionThread::SDKThread,
         std::nullopt,
         kNoAccessToken},
        {"refresh: the tokens of the user the completion gives",
         AuthorizerKind::Key,
         {.user = other("id-of-grace", "access-of-grace")},
         CompletionThread::SDKThread,
         std::pair<std::string, std::string>{"id-of-grace", "access-of-grace"}},
        {"refresh: tokens of a single space are tokens",
         AuthorizerKind::None,
         {.user = other(" ", " ")},
         CompletionThread::MainQueue,
         std::pair<std::string, std::string>{" ", " "}},
    };

    // One configured object serves every row. Only the SDK state, the current user and the
    // scripted answer change between rows.
    const JsValue object = configuredObject();
    for (const auto& c : cases) {
        // Starts each row from a fresh SDK state so that the call counts checked below belong to
        // this row alone.
        sdk.resetForTesting();
        // The current user "ada" carries the row's authorizer kind, and that kind alone decides
        // the route.
        const auto ada = userNamed("ada", {.authorizer = c.authorizer});
        sdk.setCurrentUserForTesting(ada);
        const bool sessionRoute = takesTokenSessionRoute(c.authorizer);
        const Operation route =
            sessionRoute ? Operation::PerformActionWithFreshTokens : Operation::RefreshTokensIfNeeded;
        // Only the expected route's operation is scripted. The count of all script calls below
        // then confirms that no other operation was asked.
        script.answer(route, c.outcome, c.thread);

        const auto promise = settled(call(object, "getTokens"));
        if (c.tokens) {
            expectTokens(promise, c.tokens->first, c.tokens->second, c.name);
        } else {
            EXPECT_EQ(promise->rejectionMessage(), c.rejection) << c.name;
        }

        // Whatever thread the completion uses, the route's SDK call itself must be made on the
        // main thread, in the main-actor step, and exactly once.
        const auto calls = callsOnMainThread(route, CallingTurn::MainActorStep, c.name);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        if (sessionRoute) {
            // The session route is handed the current user's authorization state, while the
            // refresh route is handed the current user object itself.
            EXPECT_TRUE(calls[0].authorizationState == authStateOf(*ada)) << c.name << ": the user's session";
        } else {
            EXPECT_TRUE(calls[0].user == ada) << c.name << ": refresh-if-needed of the current user";
        }
        // A single recorded call rules out both a fallback to the other route and a retry of the
        // same one.
        EXPECT_EQ(script.calls().size(), 1u) << c.name << ": no other operation, no second route";
        // Even when the completion brings "grace", getTokens must leave "ada" as the current user.
        EXPECT_TRUE(sdk.currentUser() == ada) << c.name << ": the sign-in is left as it was";
    }
}

// With nobody signed in, the promise rejects with kNoSignedInUser. The only SDK operation recorded
// is setConfiguration, from configuredObject. The current user is read once, on the main thread.
TEST_F(Tokens, SignedOutRejectsWithoutAnyTokenOperation) {
    const JsValue object = configuredObject();
    EXPECT_EQ(settled(call(object, "getTokens"))->rejectionMessage(), kNoSignedInUser);
    EXPECT_EQ(sdk.operationsForTesting(), std::vector<std::string>{"setConfiguration"});
    EXPECT_EQ(sdk.currentUserReadsForTesting().onMainThread, 1u) << "the current user is read on the main thread";
}

// A signed-in user is set, but the object is never configured. getTokens must then fail in the
// call itself with notConfigured, not through a promise. Draining the main run loop afterwards
// shows that no deferred work reads the current user or asks the script.
TEST_F(Tokens, BeforeConfigureThrowsAndReadsNothing) {
    sdk.setCurrentUserForTesting(userNamed("ada", {.authorizer = AuthorizerKind::TokenSession}));
    const JsValue object = create(kSignInObjectName);
    EXPECT_EQ(errorFrom(object, "getTokens"), kSignInObjectName + ".getTokens(...): notConfigured");
    harness::drainMainRunLoop();
    const auto reads = sdk.currentUserReadsForTesting();
    EXPECT_EQ(reads.onMainThread + reads.elsewhere, 0u);
    EXPECT_TRUE(script.calls().empty());
}

// Runs once on each route, with two getTokens calls started on the same object before either
// completes.
TEST_F(Tokens, TwoCallsInFlightSettleIndependentlyWhenReleasedInTheOtherOrder) {
    for (const AuthorizerKind kind : {AuthorizerKind::TokenSession, AuthorizerKind::None}) {
        sdk.resetForTesting();
        const std::string route = takesTokenSessionRoute(kind) ? "session" : "refresh";
        const Operation operation =
            takesTokenSessionRoute(kind) ? Operation::PerformActionWithFreshTokens : Operation::RefreshTokensIfNeeded;
        sdk.setCurrentUserForTesting(userNamed("ada", {.authorizer = kind}));
        const JsValue object = configuredObject();
        const auto one = JsPromise::from(call(object, "getTokens"));
        const auto other = JsPromise::from(call(object, "getTokens"));
        ASSERT_TRUE(one && other) << route;
        // Waits until the script holds both SDK calls of the route, unanswered, before either is
        // released.
        harness::pumpUntil([&] { return script.callsOf(operation).size() == 2; }, route + ": both calls held");
        const auto calls = script.callsOf(operation);

        // Both routes hand out the tokens that userNamed(name) carries.
        const auto outcomeFor = [&](const std::string& name) {
            if (!takesTokenSessionRoute(kind)) return Outcome{.user = userNamed(name)};
            return Outcome{.accessToken = "access-" + name, .idToken = "id-" + name};
        };

        // The two tasks reach the SDK in either order: the promise that the later SDK call settles
        // is known once it has settled.
        script.release(calls[1].id, outcomeFor("second"), CompletionThread::SDKThread);
        harness::pumpUntil([&] { return one->isSettled() || other->isSettled(); }, route + ": a call settled");
        const auto second = one->isSettled() ? one : other;
        const auto first = one->isSettled() ? other : one;
        // The earlier call must stay pending after the later one has resolved, so each completion
        // settles only its own promise.
        EXPECT_EQ(first->state(), PromiseState::Pending) << route;
        expectTokens(second, "id-second", "access-second", route + ": second");

        // The first call is completed at once rather than on the SDK's thread, so the two
        // completions also differ in thread.
        script.release(calls[0].id, outcomeFor("first"), CompletionThread::AtOnce);
        harness::pumpUntil([&] { return first->isSettled(); }, route + ": the first call settled");
        expectTokens(first, "id-first", "access-first", route + ": first");
        // Still two calls after both have settled, so neither promise triggered a further SDK
        // request.
        EXPECT_EQ(script.callsOf(operation).size(), 2u) << route << ": each call asked once";
    }
}

// Watches the native object through a weak pointer. While the fresh-token action is held, the
// pending task must keep it alive. Once the promise has settled, the object must be released.
TEST_F(Tokens, TheTaskKeepsItsObjectAliveUntilItSettles) {
    sdk.setCurrentUserForTesting(userNamed("ada", {.authorizer = AuthorizerKind::TokenSession}));
    JsValue object = configuredObject();
    const std::weak_ptr<platform::host::JsNativeObject> native = object.asNativeObject();
    // `native` is expected to expire while `object` is still in scope here, so after callAndLetGo
    // nothing on the JavaScript side may hold the object. Only the promise value is kept.
    const JsValue promiseValue = callAndLetGo(object, "getTokens");
    harness::pumpUntil([&] { return !script.callsOf(Operation::PerformActionWithFreshTokens).empty(); },
                       "the fresh-token action held");
    EXPECT_FALSE(native.expired()) << "the JavaScript side let go, the task did not";

    script.release(script.callsOf(Operation::PerformActionWithFreshTokens)[0].id,
                   {.accessToken = "access", .idToken = "id"});
    expectTokens(settled(promiseValue), "id", "access", "after release");
    // Pumped rather than checked at once, because the object is only expected to go after the task
    // has finished on its own turn.
    harness::pumpUntil([&] { return native.expired(); }, "the object to go once its task has ended");
}

} // namespace
