// Where the tasks of "getTokens", "clearCachedAccessToken", "signOut" and "revokeAccess" settle their
// promises: on the main actor where the task ends there, in the worker pool where the task left the
// main actor to wait. (The sign-in flows' own tests check theirs.)

#include "tests/harness/SignInKit.h"

#include <functional>

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::host::JsValue;
using platform::signin::CompletionThread;
using platform::signin::Operation;
using platform::signin::Outcome;
using namespace harness;

namespace {

// Runs getTokens, clearCachedAccessToken, signOut and revokeAccess from one table. Each case
// restarts the fixture, sets the current user, and may script one SDK answer together with the
// thread it arrives on. It then settles the call and checks both its result and whether it settled
// on the main thread. SettlesOn names that expectation. Only the two revokeAccess rows that reach
// a disconnect expect the worker pool; every early rejection and every getTokens row expects the
// main actor, even when the SDK answers from its own thread.
enum class SettlesOn { MainActor, WorkerPool };

/// An outcome scripted for the next call of `operation`.
struct Scripted {
    Operation operation;
    // This table uses the tokens for the fresh-token action, a user for refresh-if-needed, and an
    // error for disconnect.
    Outcome outcome;
    CompletionThread thread;
};

using SettlingThreads = SignInFixture;

TEST_F(SettlingThreads, EachTaskSettlesItsPromiseOnTheExecutorItEndsOn) {
    // The getTokens row that uses this user scripts the fresh-token action, while the one with
    // plain ada scripts refresh-if-needed.
    const User withSession = userNamed("ada", {.authorizer = AuthorizerKind::TokenSession});
    // Each wrapper starts a new call only when a case invokes it, not when the table is built, so
    // it sees that case's user and script.
    const auto getTokens = [this] { return start([](HybridRururEvidurOvazoz& object) { return object.getTokens(); }); };
    const auto clearCachedAccessToken = [this] {
        return start([](HybridRururEvidurOvazoz& object) { return object.clearCachedAccessToken(""); });
    };
    const auto signOut = [this] { return start([](HybridRururEvidurOvazoz& object) { return object.signOut(); }); };
    const auto revokeAccess = [this] {
        return start([](HybridRururEvidurOvazoz& object) { return object.revokeAccess("ada-id"); });
    };
    // The expected value of both getTokens success rows: the same pair, whichever SDK path
    // produced it.
    const JsValue tokens =
        JsValue::object({{"idToken", JsValue::string("id-ada")}, {"accessToken", JsValue::string("access-ada")}});

    struct Case {
        std::string name;
        User current;
        std::optional<Scripted> scripted;
        std::function<Watched()> call;
        Expected expected;
        SettlesOn settlesOn;
    };
    const std::vector<Case> cases = {
        {"getTokens, the fresh-token action answering from the SDK's thread", withSession,
         Scripted{Operation::PerformActionWithFreshTokens,
                  {.accessToken = "access-ada", .idToken = "id-ada"},
                  CompletionThread::SDKThread},
         getTokens, resolvesWith(tokens), SettlesOn::MainActor},
        {"getTokens, refresh-if-needed answering from the SDK's thread", ada,
         Scripted{Operation::RefreshTokensIfNeeded, {.user = ada}, CompletionThread::SDKThread}, getTokens,
         resolvesWith(tokens), SettlesOn::MainActor},
        {"getTokens, signed out", nullptr, std::nullopt, getTokens,
         rejectsWith("signInRequired(\"No signed-in Google user. Sign in before calling getTokens().\")"),
         SettlesOn::MainActor},
        {"clearCachedAccessToken, marked", withSession, std::nullopt, clearCachedAccessToken,
         resolvesWith(JsValue::undefined()), SettlesOn::MainActor},
        {"clearCachedAccessToken, signed out", nullptr, std::nullopt, clearCachedAccessToken,
         rejectsWith("signInRequired(\"No signed-in Google user. Sign in before clearing a cached access token.\")"),
         SettlesOn::MainActor},
        {"signOut", ada, std::nullopt, signOut, resolvesWith(JsValue::undefined()), SettlesOn::MainActor},
        {"revokeAccess, disconnected on the main queue", ada,
         Scripted{Operation::Disconnect, {}, CompletionThread::MainQueue}, revokeAccess,
         resolvesWith(JsValue::undefined()), SettlesOn::WorkerPool},
        {"revokeAccess, a failed disconnect from the SDK's thread", ada,
         Scripted{Operation::Disconnect, {.error = errorOf(kOtherDomain, -4, "Offline.")}, CompletionThread::SDKThread},
         revokeAccess,
         rejectsWith("Error Domain=org.example.other Code=-4 \"Offline.\" UserInfo={NSLocalizedDescription=Offline.}"),
         SettlesOn::WorkerPool},
        {"revokeAccess, nobody signed in", nullptr, std::nullopt, revokeAccess,
         rejectsWith("signInRequired(\"No signed-in Google user. Sign in before calling revokeAccess().\")"),
         SettlesOn::MainActor},
        {"revokeAccess, another user named", grace, std::nullopt, revokeAccess,
         rejectsWith("oneTapStartFailed(\"emailOrUniqueId does not match the current signed-in user on iOS. Only "
                     "the active session can be revoked; call signIn() first or use signOut().\")"),
         SettlesOn::MainActor},
    };
    for (const auto& c : cases) {
        restart();
        sdk.setCurrentUserForTesting(c.current);
        // Scripted before the call starts, so the answer is in place when the task reaches the
        // SDK.
        if (c.scripted) script.answer(c.scripted->operation, c.scripted->outcome, c.scripted->thread);
        const Settlement settlement = c.call().settle(c.name);
        expectSettlement(settlement, c.expected, c.name);
        // The flag must match exactly, so a case fails whichever way it settles wrongly. The
        // streamed suffix names the expected side.
        EXPECT_EQ(settlement.onMainThread, c.settlesOn == SettlesOn::MainActor)
            << c.name << (c.settlesOn == SettlesOn::MainActor ? ": ends on the main actor" : ": ends in the pool");
    }
}

} // namespace
