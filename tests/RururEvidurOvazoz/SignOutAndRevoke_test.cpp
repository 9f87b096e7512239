// "signOut" and "revokeAccess" through the bridge: no configured guard, the revoke target checked
// as the platform compares texts, the sign-out inside the task's step on the main actor and the
// disconnect in a main-queue block of its own, a failed disconnect passed on as the SDK's own
// error, and what the SDK holds afterwards.

#include "tests/harness/SignInKit.h"

#include <optional>
#include <string>

using platform::bridge::JsPromise;
using platform::bridge::PromiseState;
using platform::host::JsValue;
using platform::signin::CallingTurn;
using platform::signin::CompletionThread;
using platform::signin::Operation;
using namespace harness;

namespace {

// The rejection revokeAccess gives when it finds no current user, whether at its first check or at
// its second.
const std::string kNoSignedInUser =
    "signInRequired(\"No signed-in Google user. Sign in before calling revokeAccess().\")";
// The rejection given when the argument matches neither the signed-in user's identifier nor their
// email.
const std::string kMismatch =
    "oneTapStartFailed(\"emailOrUniqueId does not match the current signed-in user on iOS. Only the active session "
    "can be revoked; call signIn() first or use signOut().\")";

void expectResolvedWithUndefined(const std::shared_ptr<JsPromise>& promise, const std::string& caseName) {
    // On failure the rejection message is printed too, so a promise rejected with a wrong reason
    // shows that reason.
    ASSERT_EQ(promise->state(), PromiseState::Resolved) << caseName << ": " << promise->rejectionMessage().value_or("");
    EXPECT_TRUE(promise->value()->isUndefined()) << caseName;
}

// A class of its own, so these tests are grouped under their own name while sharing the sign-in
// fixture.
class SignOutAndRevoke : public SignInFixture {};

// With or without a signed-in user and with no configure, signOut must resolve with undefined,
// call SignOut once on the main thread within the task's main-actor step, and clear both the
// current user and the stored sign-in.
TEST_F(SignOutAndRevoke, SignOutForgetsWhoeverIsSignedInWithoutAnyConfigure) {
    for (const bool signedIn : {true, false}) {
        const std::string name = signedIn ? "signed in" : "nobody signed in";
        // The SDK is shared across iterations, so it is reset before each case.
        sdk.resetForTesting();
        if (signedIn) {
            sdk.setCurrentUserForTesting(userNamed("ada"));
            sdk.setStoredSignInForTesting(userNamed("ada"));
        }
        const JsValue object = create(kSignInObjectName);
        expectResolvedWithUndefined(settled(call(object, "signOut")), name);
        EXPECT_EQ(callsOnMainThread(Operation::SignOut, CallingTurn::MainActorStep, name).size(), 1u) << name;
        EXPECT_FALSE(sdk.currentUser()) << name;
        EXPECT_FALSE(sdk.storedSignInForTesting()) << name << ": nothing left to restore";
        EXPECT_TRUE(call(object, "getCurrentUser").isNull()) << name;
    }
}

struct RevokeCase {
    std::string name;
    /// None when nobody is signed in.
    User signedIn;
    // The text given to revokeAccess, compared with the user's identifier and email.
    std::string argument;
    /// What the disconnect completes with, when it is called.
    std::optional<platform::foundation::NSError> disconnectError;
    // Where the scripted disconnect completes; the outcome of a case must not depend on it.
    CompletionThread thread;
    /// Empty when the promise resolves.
    std::string rejection;
    // Whether exactly one Disconnect call is expected, that is, whether the check passes.
    bool disconnects;
};

TEST_F(SignOutAndRevoke, RevokeAccessChecksItsTargetThenDisconnectsOnce) {
    const auto canceled = errorOf("org.example.other", -5, "The user canceled.");
    // Going by these cases, the match is exact: other letter case, a trailing space or another
    // user rejects. Two byte spellings that the case name calls canonically equivalent do match.
    // An empty argument passes only for a user with no identifier, and never against an empty
    // email.
    const std::vector<RevokeCase> cases = {
        {"nobody signed in", nullptr, "ada@example.com", std::nullopt, CompletionThread::MainQueue, kNoSignedInUser,
         false},
        {"the identifier", ada, "ada-id", std::nullopt, CompletionThread::SDKThread, "", true},
        {"the identifier while the email would not match", userNamed("ada", {.email = "other@example.com"}), "ada-id",
         std::nullopt, CompletionThread::MainQueue, "", true},
        {"the email", ada, "ada@example.com", std::nullopt, CompletionThread::AtOnce, "", true},
        {"the email canonically equivalent", userNamed("ada", {.email = "jos\xC3\xA9@example.com"}),
         "jose\xCC\x81@example.com", std::nullopt, CompletionThread::MainQueue, "", true},
        {"the email in other letter case", ada, "Ada@example.com", std::nullopt, CompletionThread::MainQueue, kMismatch,
         false},
        {"the email with a trailing space", ada, "ada@example.com ", std::nullopt, CompletionThread::MainQueue,
         kMismatch, false},
        {"the identifier with a trailing space", ada, "ada-id ", std::nullopt, CompletionThread::MainQueue, kMismatch,
         false},
        {"another user", ada, "grace@example.com", std::nullopt, CompletionThread::MainQueue, kMismatch, false},
        {"the empty text, the user has an identifier", ada, "", std::nullopt, CompletionThread::MainQueue, kMismatch,
         false},
        {"the empty text, the user has none", userNamed("ada", {.missing = Missing::UserID}), "", std::nullopt,
         CompletionThread::MainQueue, "", true},
        {"the empty text never matches an empty email", userNamed("ada", {.email = ""}), "", std::nullopt,
         CompletionThread::MainQueue, kMismatch, false},
        {"the identifier of a user without a profile", userNamed("ada", {.profile = Profile::Without}), "ada-id",
         std::nullopt, CompletionThread::SDKThread, "", true},
        {"a failed disconnect rejects with the SDK's own error", ada, "ada-id", canceled, CompletionThread::SDKThread,
         "Error Domain=org.example.other Code=-5 \"The user canceled.\" UserInfo={NSLocalizedDescription=The user "
         "canceled.}",
         true},
    };

    // Never configured: neither method has the guard.
    const JsValue object = create(kSignInObjectName);
    // One object serves every case; only the SDK is reset between cases.
    for (const auto& c : cases) {
        sdk.resetForTesting();
        const User& user = c.signedIn;
        if (user) {
            sdk.setCurrentUserForTesting(user);
            sdk.setStoredSignInForTesting(user);
        }
        // Disconnect is scripted in every case with the case's error and completion thread; cases
        // that reject at the check never use it.
        script.answer(Operation::Disconnect, {.error = c.disconnectError}, c.thread);

        const auto promise = settled(call(object, "revokeAccess", {JsValue::string(c.argument)}));
        if (c.rejection.empty()) {
            expectResolvedWithUndefined(promise, c.name);
        } else {
            EXPECT_EQ(promise->rejectionMessage(), c.rejection) << c.name;
        }

        // The disconnect must run on the main thread in a main-queue block of its own, not inside
        // the task's main-actor step.
        const auto disconnects = callsOnMainThread(Operation::Disconnect, CallingTurn::OwnTurn, c.name);
        EXPECT_EQ(disconnects.size(), c.disconnects ? 1u : 0u) << c.name;
        // Every read of the current user for the target check must happen on the main thread, so
        // the count of reads elsewhere stays zero.
        EXPECT_EQ(sdk.currentUserReadsForTesting().elsewhere, 0u) << c.name << ": the check reads on the main thread";
        // Only a disconnect that completed without error signs the user out; a rejected check or a
        // failed disconnect leaves the user and the stored sign-in as they were.
        const bool signedOut = c.disconnects && !c.disconnectError;
        EXPECT_TRUE(sdk.currentUser() == (signedOut ? nullptr : user)) << c.name;
        EXPECT_TRUE(sdk.storedSignInForTesting() == (signedOut ? nullptr : user)) << c.name;
    }
}

// revokeAccess reads the current user once in the task's step and again in the disconnect's turn;
// whoever is signed in between the two decides the outcome.
TEST_F(SignOutAndRevoke, RevokeChecksItsTargetAgainInTheTurnOfTheDisconnect) {
    struct Case {
        std::string name;
        /// Signed in between the turn of the first check and the turn of the disconnect.
        User signedInBetween;
        /// Empty when the promise resolves.
        std::string rejection;
    };
    const std::vector<Case> cases = {
        {"another user signed in", grace, kMismatch},
        {"nobody signed in", nullptr, kNoSignedInUser},
        {"the same user still signed in", ada, ""},
    };
    const JsValue object = create(kSignInObjectName);
    for (const auto& c : cases) {
        sdk.resetForTesting();
        sdk.setCurrentUserForTesting(ada);
        sdk.setStoredSignInForTesting(ada);
        script.answer(Operation::Disconnect, {});
        // Calling without turning the main run loop means that neither check has run when the
        // promise comes back.
        const auto promise = JsPromise::from(callWithoutTurning(object, "revokeAccess", {JsValue::string("ada-id")}));
        ASSERT_TRUE(promise) << c.name;

        // Stopping right after the first main-thread read gives the test its chance to change the
        // user before the disconnect's turn.
        harness::pumpUntil([&] { return sdk.currentUserReadsForTesting().onMainThread == 1; },
                           c.name + ": first check");
        EXPECT_TRUE(script.callsOf(Operation::Disconnect).empty())
            << c.name << ": the disconnect comes in a later turn";
        sdk.setCurrentUserForTesting(c.signedInBetween);
        sdk.setStoredSignInForTesting(c.signedInBetween);

        harness::pumpUntil([&] { return promise->isSettled(); }, c.name + ": the promise to settle");
        // Exactly two reads, both on the main thread: the first check and the second.
        EXPECT_EQ(sdk.currentUserReadsForTesting().onMainThread, 2u)
            << c.name << ": checked twice, both on the main thread";
        if (c.rejection.empty()) {
            expectResolvedWithUndefined(promise, c.name);
            EXPECT_EQ(callsOnMainThread(Operation::Disconnect, CallingTurn::OwnTurn, c.name).size(), 1u) << c.name;
            EXPECT_FALSE(sdk.currentUser()) << c.name;
        } else {
            EXPECT_EQ(promise->rejectionMessage(), c.rejection) << c.name;
            // The second check rejects before the disconnect is called, so the SDK sees no
            // Disconnect at all.
            EXPECT_TRUE(script.callsOf(Operation::Disconnect).empty()) << c.name << ": nobody disconnected";
            EXPECT_TRUE(sdk.currentUser() == c.signedInBetween) << c.name << ": whoever signed in stays signed in";
            EXPECT_TRUE(sdk.storedSignInForTesting() == c.signedInBetween) << c.name;
        }
    }
}

// After either method nobody is signed in and nothing is stored, yet the object keeps its
// configuration.
TEST_F(SignOutAndRevoke, AfterEitherNobodyIsSignedInAndTheConfigurationStays) {
    const JsValue object = configuredObject();
    // The same configured object runs signOut, then revokeAccess, and the user is signed in again
    // before each.
    for (const std::string method : {"signOut", "revokeAccess"}) {
        sdk.setCurrentUserForTesting(userNamed("ada"));
        sdk.setStoredSignInForTesting(userNamed("ada"));
        script.answer(Operation::Disconnect, {});
        const std::vector<JsValue> arguments =
            method == "revokeAccess" ? std::vector<JsValue>{JsValue::string("ada-id")} : std::vector<JsValue>{};
        expectResolvedWithUndefined(settled(call(object, method, arguments)), method);

        EXPECT_TRUE(call(object, "getCurrentUser").isNull()) << method;
        EXPECT_FALSE(sdk.storedSignInForTesting()) << method << ": nothing left to restore";
        // A second revoke finds nobody at its check, so it rejects with kNoSignedInUser and does
        // not disconnect.
        EXPECT_EQ(settled(call(object, "revokeAccess", {JsValue::string("ada-id")}))->rejectionMessage(),
                  kNoSignedInUser)
            << method << ": a second revoke";
        // The object is still configured: the guard lets the call through to its own check.
        EXPECT_EQ(settled(call(object, "getTokens"))->rejectionMessage(),
                  "signInRequired(\"No signed-in Google user. Sign in before calling getTokens().\")")
            << method;
    }
    // One Disconnect in all: signOut does not disconnect, the revokeAccess pass disconnects once,
    // and each second revoke rejects at its check.
    EXPECT_EQ(script.callsOf(Operation::Disconnect).size(), 1u);
}

// Both revokes pass the check, one by identifier and one by email, and their disconnects are held
// until released.
TEST_F(SignOutAndRevoke, TwoRevokesInFlightSettleIndependentlyWhenReleasedInTheOtherOrder) {
    sdk.setCurrentUserForTesting(userNamed("ada"));
    const JsValue object = create(kSignInObjectName);
    const auto one = JsPromise::from(call(object, "revokeAccess", {JsValue::string("ada-id")}));
    const auto other = JsPromise::from(call(object, "revokeAccess", {JsValue::string("ada@example.com")}));
    ASSERT_TRUE(one && other);
    // Both disconnects must reach the script before either promise settles, or releasing by index
    // below would not be possible.
    harness::pumpUntil([&] { return script.callsOf(Operation::Disconnect).size() == 2; }, "both disconnects held");
    const auto calls = script.callsOf(Operation::Disconnect);

    // The two tasks reach the SDK in either order: the promise that the later disconnect settles is
    // known once it has settled.
    script.release(calls[1].id, {.error = errorOf("org.example.other", -4, "Offline.")}, CompletionThread::SDKThread);
    harness::pumpUntil([&] { return one->isSettled() || other->isSettled(); }, "a revoke settled");
    // The tasks may reach the SDK in either order, so the promise that settled first is the one
    // whose disconnect was released.
    const auto second = one->isSettled() ? one : other;
    const auto first = one->isSettled() ? other : one;
    EXPECT_EQ(second->rejectionMessage(),
              "Error Domain=org.example.other Code=-4 \"Offline.\" UserInfo={NSLocalizedDescription=Offline.}");
    EXPECT_EQ(first->state(), PromiseState::Pending);
    // The failed disconnect leaves ada signed in, so the other revoke can still succeed.
    EXPECT_TRUE(sdk.currentUser()) << "a failed disconnect leaves the user signed in";

    // Releasing the held disconnect without error resolves the remaining promise and signs ada
    // out.
    script.release(calls[0].id, {});
    harness::pumpUntil([&] { return first->isSettled(); }, "the first revoke settled");
    expectResolvedWithUndefined(first, "first");
    EXPECT_FALSE(sdk.currentUser());
}

} // namespace
