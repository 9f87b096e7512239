// "requestScopes": its checks before the SDK, its two routes chosen by offline access as the
// request runs, and the mapping of either route's outcome row by row.

#include "tests/harness/SignInKit.h"

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::signin::CallingTurn;
using platform::signin::Operation;
using platform::signin::Outcome;
using namespace harness;

namespace {

// "drive" appears twice on purpose: the add-scopes test checks that the SDK gets the list
// unchanged, duplicates included.
const Scopes kRequested = {"drive", "calendar", "drive"};

// The request most tests share: the object under test asks for the fixed list above.
const auto requestScopes = [](HybridRururEvidurOvazoz& object) { return object.requestScopes(kRequested); };

// A route is chosen by the offlineAccess option; `operation` is the SDK call that heldCalls and
// callsOf look for on that route.
struct Route {
    std::string name;
    bool offlineAccess;
    /// The SDK operation the route calls.
    Operation operation;
};
// Every route-level test loops over both entries, so each expectation is checked with offline
// access off and on.
const std::vector<Route> kRoutes = {
    {"add-scopes", false, Operation::AddScopes},
    {"offline access", true, Operation::SignIn},
};

// The rejection when a window exists but nobody is signed in; it is the same on both routes.
const std::string kNoSignedInUser =
    "oneTapStartFailed(\"No signed-in Google user. Sign in before requesting additional scopes.\")";

class AdditionalScopes : public SignInFixture {
protected:
    /// A fresh SDK, no scenes, and the object configured for `route`.
    void restartFor(const Route& route, Options options = {}) {
        // Only offlineAccess is overridden, so options a caller passes, such as scopes or a nonce,
        // still reach restart.
        options.offlineAccess = route.offlineAccess;
        restart(options);
    }
};

// Each outcome row runs on both routes, and the SDK call is held so the current user can be
// swapped before the outcome is released: the mapping therefore sees the user at completion, not
// the one at start.
TEST_F(AdditionalScopes, WalksItsResultRowsInOrderOnBothRoutes) {
    struct Case {
        std::string name;
        Outcome outcome;
        /// The current user when the completion maps the outcome.
        User currentAtCompletion;
        Expected expected;
    };
    const std::string failed = "The consent screen didn't load.";
    // The failure text as it appears inside the rejection, with the apostrophe escaped by a
    // backslash.
    const std::string failedMessage = "oneTapStartFailed(\"The consent screen didn\\'t load.\")";
    // Rows by error code: -5 resolves with neither token nor code even when a result comes with
    // it; -8 with a result takes that user's token and the code; -8 alone takes the current user's
    // token at completion, or nothing if nobody is signed in by then; -4 and -2 reject with the
    // message; no error resolves from the result, or empty without one.
    const std::vector<Case> cases = {
        {"-5 with a result from another domain",
         {.user = grace, .serverAuthCode = "code", .error = errorOf(kOtherDomain, -5, failed)},
         ada,
         resolvesWith(authorizationResult(std::nullopt, std::nullopt))},
        {"-8 with a result: its user's token and its code",
         {.user = grace, .serverAuthCode = "code", .error = errorOf(kOtherDomain, -8, failed)},
         ada,
         resolvesWith(authorizationResult("access-grace", "code"))},
        {"-8 alone: the current user's token at completion",
         {.error = errorOf(kSDKDomain, -8, failed)},
         grace,
         resolvesWith(authorizationResult("access-grace", std::nullopt))},
        {"-8 alone, nobody signed in by then",
         {.error = errorOf(kSDKDomain, -8, failed)},
         nullptr,
         resolvesWith(authorizationResult(std::nullopt, std::nullopt))},
        {"-4 is no row of its own", {.error = errorOf(kSDKDomain, -4, failed)}, ada, rejectsWith(failedMessage)},
        {"-2 with a result",
         {.user = grace, .error = errorOf(kSDKDomain, -2, failed)},
         ada,
         rejectsWith(failedMessage)},
        {"neither result nor error", {}, ada, resolvesWith(authorizationResult(std::nullopt, std::nullopt))},
        {"a result with a code",
         {.user = grace, .serverAuthCode = "code"},
         ada,
         resolvesWith(authorizationResult("access-grace", "code"))},
        {"a result without a code",
         {.user = grace},
         ada,
         resolvesWith(authorizationResult("access-grace", std::nullopt))},
    };
    for (const auto& route : kRoutes) {
        for (const auto& c : cases) {
            const std::string name = route.name + ", " + c.name;
            restartFor(route);
            const auto top = showWindow();
            // The user signed in when the request starts; the row's user replaces it before the
            // call is released.
            sdk.setCurrentUserForTesting(ada);

            const Watched watched = start(requestScopes);
            // Waits for exactly one call to the route's operation and keeps it unanswered until it
            // is released below.
            const auto calls = heldCalls(route.operation, 1, name);
            ASSERT_EQ(calls.size(), 1u) << name;
            EXPECT_EQ(calls[0].thread, mainThread) << name << ": the SDK's thread";
            // The SDK is called from a main-queue block of its own, presenting over the window
            // shown for this case.
            EXPECT_EQ(calls[0].turn, CallingTurn::OwnTurn) << name << ": a main-queue block of its own";
            EXPECT_TRUE(calls[0].presenting == top) << name << ": the controller presented over";
            sdk.setCurrentUserForTesting(c.currentAtCompletion);
            script.release(calls[0].id, c.outcome);
            const Settlement settlement = watched.settle(name);

            expectSettlement(settlement, c.expected, name);
            EXPECT_TRUE(settlement.onMainThread) << name << ": goes on on the main actor after its wait";
            // Two operations: the configure from restart and the one SDK call this request made.
            EXPECT_EQ(sdk.operationsForTesting().size(), 2u) << name << ": configure and one SDK call";
        }
    }
}

// The window is looked for before the user: without a window the rejection is "noActivity" whether
// or not someone is signed in, and the SDK sees nothing after setConfiguration.
TEST_F(AdditionalScopes, LooksForTheControllerThenTheUserBeforeTouchingTheSDK) {
    struct Case {
        std::string name;
        bool window;
        User current;
        std::string rejection;
    };
    const std::vector<Case> cases = {
        {"no window, nobody signed in", false, nullptr, "noActivity"},
        {"no window, a user signed in", false, ada, "noActivity"},
        {"a window, nobody signed in", true, nullptr, kNoSignedInUser},
    };
    for (const auto& route : kRoutes) {
        for (const auto& c : cases) {
            const std::string name = route.name + ", " + c.name;
            restartFor(route);
            if (c.window) showWindow();
            sdk.setCurrentUserForTesting(c.current);
            const Settlement settlement = start(requestScopes).settle(name);
            expectSettlement(settlement, rejectsWith(c.rejection), name);
            EXPECT_TRUE(settlement.onMainThread) << name;
            EXPECT_EQ(sdk.operationsForTesting(), std::vector<std::string>{"setConfiguration"}) << name;
        }
    }
}

// On the add-scopes route the current user is asked for the list exactly as given: duplicates
// stay, an empty list goes out empty, and the configured "configured" scope is not added.
TEST_F(AdditionalScopes, AddScopesAsksTheCurrentUserForTheListAsGiven) {
    const Route& route = kRoutes[0];
    const std::vector<std::pair<std::string, Scopes>> lists = {{"duplicates kept", kRequested}, {"empty", {}}};
    for (const auto& [name, list] : lists) {
        restartFor(route, {.scopes = Scopes{"configured"}});
        showWindow();
        sdk.setCurrentUserForTesting(ada);
        // The answer is queued before the request, so the call completes without being held.
        script.answer(Operation::AddScopes, {.user = ada});
        start([&list = list](HybridRururEvidurOvazoz& object) { return object.requestScopes(list); }).settle(name);
        const auto calls = script.callsOf(Operation::AddScopes);
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_TRUE(calls[0].user == ada) << name << ": the user asked";
        EXPECT_TRUE(calls[0].scopes == list) << name << ": scopes";
    }
}

// On the offline-access route each request is a sign-in with the given list, the user's email as
// hint (none without a profile, the empty text for an empty email), and the configured nonce; with
// no nonce configured or an empty one, each request carries a fresh nonce instead.
TEST_F(AdditionalScopes, OfflineAccessSignsInAgainWithTheListTheUsersEmailAndANonce) {
    struct Case {
        std::string name;
        Options options;
        User current;
        Scopes list;
        std::optional<std::string> hint;
        /// The nonce every request carries; none when each carries a fresh one.
        std::optional<std::string> nonce;
    };
    const std::vector<Case> cases = {
        {"a profile, no nonce", {.scopes = Scopes{"configured"}}, ada, kRequested, "ada@example.com", std::nullopt},
        {"no profile, an empty nonce, an empty list",
         {.nonce = ""},
         userNamed("ada", {.profile = Profile::Without}),
         {},
         std::nullopt,
         std::nullopt},
        {"a configured nonce", {.nonce = "configured-nonce"}, ada, kRequested, "ada@example.com", "configured-nonce"},
        {"a profile whose email is empty: the empty hint",
         {.nonce = "configured-nonce"},
         userNamed("ada", {.email = ""}),
         kRequested,
         "",
         "configured-nonce"},
    };
    const Route& route = kRoutes[1];
    for (const auto& c : cases) {
        restartFor(route, c.options);
        showWindow();
        sdk.setCurrentUserForTesting(c.current);
        // Two requests per case, so the two sign-ins can be compared: a configured nonce must
        // repeat, a fresh one must not.
        for (int request = 0; request < 2; ++request) {
            script.answer(Operation::SignIn, {});
            start([&c](HybridRururEvidurOvazoz& object) { return object.requestScopes(c.list); }).settle(c.name);
        }
        // The list alone, as given: the configured scopes are not added.
        expectTwoSignInRequests(script.callsOf(Operation::SignIn), c.hint, c.list, c.nonce, c.name);
    }
}

// A configure that lands after the request starts but before the main actor turns decides which
// operation runs; the route set first is never called, and on the offline route the later nonce is
// sent.
TEST_F(AdditionalScopes, AConfigureDoneBeforeTheRequestRunsDecidesItsRouteAndNonce) {
    for (const auto& route : kRoutes) {
        // The opposite route, used for the first configuration so that only the later configure
        // can pick `route`.
        const Route& other = route.offlineAccess ? kRoutes[0] : kRoutes[1];
        restartFor(other, {.nonce = "first-nonce"});
        showWindow();
        sdk.setCurrentUserForTesting(ada);
        const Watched watched = start(requestScopes);
        configureBeforeTheMainActorTurns({.offlineAccess = route.offlineAccess, .nonce = "second-nonce"});
        const auto calls = heldCalls(route.operation, 1, route.name);
        if (route.offlineAccess) {
            EXPECT_TRUE(calls[0].nonce == "second-nonce") << route.name << ": nonce";
        }
        script.release(calls[0].id, {});
        watched.settle(route.name);
        EXPECT_TRUE(script.callsOf(other.operation).empty()) << route.name;
    }
}

// Two requests in flight each make one SDK call and settle in the reverse of their release order:
// a result with a code resolves with its token and code, a -5 error resolves empty.
TEST_F(AdditionalScopes, TwoCallsInFlightEachCallTheSDKOnceAndSettleInTheOtherOrder) {
    for (const auto& route : kRoutes) {
        restartFor(route);
        showWindow();
        sdk.setCurrentUserForTesting(ada);
        expectTwoCallsToSettleInTheOtherOrder(
            requestScopes, route.operation, {.user = grace, .serverAuthCode = "code"},
            resolvesWith(authorizationResult("access-grace", "code")), {.error = errorOf(kSDKDomain, -5, "closed")},
            resolvesWith(authorizationResult(std::nullopt, std::nullopt)), route.name);
    }
}

TEST_F(AdditionalScopes, ItsTaskKeepsTheObjectAliveUntilItSettles) {
    for (const auto& route : kRoutes) {
        // A fresh object for each route, so the lifetime check starts from an object no earlier
        // case has touched.
        object = std::make_shared<HybridRururEvidurOvazoz>();
        restartFor(route);
        showWindow();
        sdk.setCurrentUserForTesting(ada);
        expectTaskToHoldTheObjectUntilItSettles(requestScopes, route.operation, {.user = grace}, route.name);
    }
}

} // namespace
