// "createAccount" and "presentExplicitSignIn": the SDK's interactive sign-in over the top-most
// controller with the configured scopes and nonce, its completion mapped row by row.

#include "tests/harness/SignInKit.h"

#include <functional>

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::signin::CallingTurn;
using platform::signin::Operation;
using platform::signin::Outcome;
using namespace harness;

namespace {

using Start = std::function<std::shared_ptr<
    platform::bridge::Promise<marbletoft::rurur_evidur_ovazoz::generated::OneTapResponse>>(HybridRururEvidurOvazoz&)>;

// A method under test: its name labels failures, and start begins the call on an object and
// returns the promise it settles.
struct Method {
    std::string name;
    Start start;
};
/// The two methods behave the same in every case.
const std::vector<Method> kMethods = {
    {"createAccount", [](HybridRururEvidurOvazoz& object) { return object.createAccount(); }},
    {"presentExplicitSignIn", [](HybridRururEvidurOvazoz& object) { return object.presentExplicitSignIn(); }},
};

using InteractiveSignIn = SignInFixture;

// Each row fixes the user signed in before the call, what the SDK's sign-in completes with, and
// how the promise must settle. The rows show these rules. -8 with a result gives the current user
// (ada, not grace) with no code, and rejects when no one is signed in. -5 or -4 from another
// domain resolve as cancelled or noSavedCredentialFound. -2 of the SDK's domain rejects even with
// a result. A plain result gives its own user and code. Neither a result nor an error counts as
// cancelled.
TEST_F(InteractiveSignIn, WalksItsCompletionRowsInOrder) {
    struct Case {
        std::string name;
        User current;
        Outcome outcome;
        Expected expected;
    };
    const std::string failed = "The network isn't there.";
    // The apostrophe appears as \' in the expected rejection, following the error's escaping
    // rules.
    const std::string failedMessage = "oneTapStartFailed(\"The network isn\\'t there.\")";
    const std::vector<Case> cases = {
        {"-8 with a result: the current user, no code passed on",
         ada,
         {.user = grace, .serverAuthCode = "code", .error = errorOf(kOtherDomain, -8, failed)},
         resolvesWith(successResponse("ada", std::nullopt))},
        {"-8 without a current user",
         nullptr,
         {.user = grace, .error = errorOf(kSDKDomain, -8, failed)},
         rejectsWith(failedMessage)},
        {"-5 from another domain with a result",
         ada,
         {.user = grace, .error = errorOf(kOtherDomain, -5, failed)},
         resolvesWith(responseWithoutData("cancelled"))},
        {"-4 from another domain",
         nullptr,
         {.error = errorOf(kOtherDomain, -4, failed)},
         resolvesWith(responseWithoutData("noSavedCredentialFound"))},
        {"-2 of the SDK's domain with a result",
         ada,
         {.user = grace, .error = errorOf(kSDKDomain, -2, failed)},
         rejectsWith(failedMessage)},
        {"a result with a code, another user signed in before",
         ada,
         {.user = grace, .serverAuthCode = "code"},
         resolvesWith(successResponse("grace", "code"))},
        {"a result without a code", nullptr, {.user = grace}, resolvesWith(successResponse("grace", std::nullopt))},
        {"neither result nor error", ada, {}, resolvesWith(responseWithoutData("cancelled"))},
    };
    // Every row runs under both methods. restart and showWindow come first in each pass, so each
    // row has a fresh start and a controller to present over.
    for (const auto& method : kMethods) {
        for (const auto& c : cases) {
            const std::string name = method.name + ", " + c.name;
            restart();
            const auto top = showWindow();
            sdk.setCurrentUserForTesting(c.current);

            const Watched watched = start(method.start);
            // The sign-in call is held until script.release answers it with the row's outcome, so
            // its thread, turn and presenting controller are checked while it is still pending.
            const auto calls = heldCalls(Operation::SignIn, 1, name);
            ASSERT_EQ(calls.size(), 1u) << name;
            EXPECT_EQ(calls[0].thread, mainThread) << name << ": the SDK's thread";
            EXPECT_EQ(calls[0].turn, CallingTurn::OwnTurn) << name << ": a main-queue block of its own";
            EXPECT_TRUE(calls[0].presenting == top) << name << ": the controller presented over";
            script.release(calls[0].id, c.outcome);
            const Settlement settlement = watched.settle(name);

            expectSettlement(settlement, c.expected, name);
            EXPECT_TRUE(settlement.onMainThread) << name << ": goes on on the main actor after its wait";
            EXPECT_EQ(sdk.operationsForTesting(), (std::vector<std::string>{"setConfiguration", "signIn"})) << name;
            // Reads of the current user are expected only when the outcome's error has code -8.
            // Rows with no error or another code expect zero reads.
            const bool mapsTheCurrentUser = c.outcome.error && c.outcome.error->code() == -8;
            EXPECT_EQ(sdk.currentUserReadsForTesting().onMainThread, mapsTheCurrentUser ? 1u : 0u)
                << name << ": the current user is read only to map -8";
        }
    }
}

// The rows show that nothing configured means no scope list and a fresh nonce. An empty list and
// an empty nonce count as nothing configured. A configured list reaches the SDK as given,
// duplicate and order kept. No row passes a hint.
TEST_F(InteractiveSignIn, CarriesTheConfiguredScopesAndNonceOrAFreshNonceAndNoHint) {
    struct Case {
        std::string name;
        Options options;
        /// The scopes the SDK receives: none when it is handed no list.
        std::optional<Scopes> scopes;
        /// The nonce every request carries; none when each carries a fresh one.
        std::optional<std::string> nonce;
    };
    const std::vector<Case> cases = {
        {"nothing configured", {}, std::nullopt, std::nullopt},
        {"an empty list and an empty nonce", {.nonce = "", .scopes = Scopes{}}, std::nullopt, std::nullopt},
        {"scopes with a duplicate and a nonce",
         {.nonce = "configured-nonce", .scopes = Scopes{"b", "a", "b"}},
         Scopes{"b", "a", "b"},
         "configured-nonce"},
    };
    for (const auto& c : cases) {
        restart(c.options);
        showWindow();
        sdk.setCurrentUserForTesting(ada);
        // Two answers are queued because both methods run once per row.
        script.answer(Operation::SignIn, {});
        script.answer(Operation::SignIn, {});
        for (const auto& method : kMethods) start(method.start).settle(c.name);

        // Both requests are checked together: neither carries a hint, both carry the row's scopes,
        // and both carry its nonce or each a fresh one.
        expectTwoSignInRequests(script.callsOf(Operation::SignIn), std::nullopt, c.scopes, c.nonce, c.name);
    }
}

// With no window shown, both methods reject with noActivity, and the SDK sees only the
// configuration, never a sign-in.
TEST_F(InteractiveSignIn, WithoutAWindowRejectsWithNoActivityAndLeavesTheSDKAlone) {
    configure();
    for (const auto& method : kMethods) {
        const Settlement settlement = start(method.start).settle(method.name);
        expectSettlement(settlement, rejectsWith("noActivity"), method.name);
        EXPECT_TRUE(settlement.onMainThread) << method.name;
    }
    EXPECT_EQ(sdk.operationsForTesting(), std::vector<std::string>{"setConfiguration"});
}

// A configure that lands after the call starts but before the main actor's turn decides the
// request, so the SDK gets the second scopes and nonce.
TEST_F(InteractiveSignIn, AConfigureDoneBeforeTheRequestRunsDecidesItsScopesAndNonce) {
    showWindow();
    configure({.nonce = "first-nonce", .scopes = Scopes{"first"}});
    for (const auto& method : kMethods) {
        sdk.resetForTesting();
        const Watched watched = start(method.start);
        configureBeforeTheMainActorTurns({.nonce = "second-nonce", .scopes = Scopes{"second"}});
        const auto calls = heldCalls(Operation::SignIn, 1, method.name);
        EXPECT_TRUE(calls[0].scopes == Scopes{"second"}) << method.name << ": scopes";
        EXPECT_TRUE(calls[0].nonce == "second-nonce") << method.name << ": nonce";
        script.release(calls[0].id, {});
        watched.settle(method.name);
        // The first configuration is restored so the next method starts from the same state.
        configure({.nonce = "first-nonce", .scopes = Scopes{"first"}});
    }
}

// Per method, the first call resolves with ada and a code, and the second, ending with -5 of the
// SDK's domain, resolves as cancelled. The helper checks that they settle in reverse order.
TEST_F(InteractiveSignIn, TwoCallsInFlightEachSignInOnceAndSettleInTheOtherOrder) {
    showWindow();
    configure();
    for (const auto& method : kMethods) {
        sdk.resetForTesting();
        expectTwoCallsToSettleInTheOtherOrder(method.start, Operation::SignIn, {.user = ada, .serverAuthCode = "code"},
                                              resolvesWith(successResponse("ada", "code")),
                                              {.error = errorOf(kSDKDomain, -5, "closed")},
                                              resolvesWith(responseWithoutData("cancelled")), method.name);
    }
}

// A fresh object is made for each method, so its task's hold on the object is measured from a
// clean start.
TEST_F(InteractiveSignIn, ItsTaskKeepsTheObjectAliveUntilItSettles) {
    showWindow();
    for (const auto& method : kMethods) {
        object = std::make_shared<HybridRururEvidurOvazoz>();
        configure();
        expectTaskToHoldTheObjectUntilItSettles(method.start, Operation::SignIn, {.user = grace}, method.name);
    }
}

} // namespace
