// The sign-in SDK's operations as tests script them: each completion comes once, with the scripted
// outcome, on the promised or chosen thread; held completions wait and are released in any order;
// each call records what it was given; sign-out and disconnect forget the user; calls off the main
// thread are refused.

#include "platform/concurrency/Spawn.h"
#include "platform/concurrency/Task.h"
#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "platform/signin/OperationScript.h"
#include "platform/signin/SignIn.h"
#include "platform/signin/SignInError.h"
#include "platform/signin/TokenSession.h"
#include "platform/uikit/ViewController.h"
#include "tests/harness/Harness.h"
#include "tests/harness/SignInSdkKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

using harness::AuthorizerKind;
using harness::errorOf;
using harness::Scopes;
using harness::User;
using harness::userNamed;
using platform::diagnostics::FatalStop;
using platform::diagnostics::ReportCapture;
using platform::foundation::NSError;
using namespace platform::signin;

namespace {

/// What a completion was called with, whatever its kind, and how often and where.
struct Received {
    // Every call of any completion from the same Recorder adds one. The tests expect exactly 1, so
    // a duplicate delivery shows up here.
    int count = 0;
    // Reflects only the most recent call, stamped inside record.
    bool onMainThread = false;
    /// The user given, or the result's user.
    User user = {};
    // Set only by the sign-in completion: true when it got a non-null result.
    bool hasResult = false;
    // Filled only from a non-null sign-in result; otherwise it stays empty.
    std::optional<std::string> serverAuthCode = {};
    std::optional<std::string> accessToken = {};
    std::optional<std::string> idToken = {};
    // Stays empty when the completion got no error, so it can be compared directly with an
    // optional expected code.
    std::optional<std::int64_t> errorCode = {};
    std::string errorDescription = {};
};

/// Hands out completions of each kind that record into one Received; safe from any thread, and
/// alive for as long as a completion is.
class Recorder {
public:
    // Each completion copies the shared_ptr to State. Temporaries such as
    // Recorder().userCompletion() can therefore be destroyed while the completion is still
    // pending, and a later call still records into live state.
    UserCompletion userCompletion() const {
        return [state = state_](User user, std::optional<NSError> error) {
            state->record([&](Received& r) {
                r.user = std::move(user);
                setError(r, error);
            });
        };
    }
    // With a null result, only hasResult and the error are touched, so user stays empty.
    SignInCompletion signInCompletion() const {
        return [state = state_](std::shared_ptr<const SignInResult> result, std::optional<NSError> error) {
            state->record([&](Received& r) {
                r.hasResult = result != nullptr;
                if (result) {
                    r.user = result->user();
                    r.serverAuthCode = result->serverAuthCode();
                }
                setError(r, error);
            });
        };
    }
    // A disconnect completion carries nothing but an optional error.
    DisconnectCompletion disconnectCompletion() const {
        return
            [state = state_](std::optional<NSError> error) { state->record([&](Received& r) { setError(r, error); }); };
    }
    // Tokens are stored as given, even alongside an error, so " " and "" survive unchanged.
    FreshTokensCompletion freshTokensCompletion() const {
        return [state = state_](std::optional<std::string> access, std::optional<std::string> id,
                                std::optional<NSError> error) {
            state->record([&](Received& r) {
                r.accessToken = std::move(access);
                r.idToken = std::move(id);
                setError(r, error);
            });
        };
    }

    // Returns a copy taken under the lock, so the caller reads a consistent snapshot while an
    // SDK-thread completion may still be recording.
    Received received() const {
        std::lock_guard lock(state_->mutex);
        return state_->received;
    }
    // Takes the lock on every call, so it can be polled in pumpUntil predicates from the main
    // thread.
    int count() const { return received().count; }

private:
    struct State {
        std::mutex mutex;
        Received received;
        // The count, the thread stamp and the fill all happen under one lock, so a snapshot never
        // shows a count without its data.
        void record(const std::function<void(Received&)>& fill) {
            std::lock_guard lock(mutex);
            ++received.count;
            received.onMainThread = platform::dispatch::isMainThread();
            fill(received);
        }
    };
    // With no error, both error fields keep their defaults: an empty code and an empty
    // description.
    static void setError(Received& r, const std::optional<NSError>& error) {
        if (!error) return;
        r.errorCode = error->code();
        r.errorDescription = error->localizedDescription();
    }
    // Shared by the Recorder and every completion it hands out. Copies of a Recorder record into
    // the same Received.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The users and objects the operations are called with.
struct World {
    // Ada's SavedTokenSession authorizer is what lets authStateOf(*ada) supply the authorization
    // state used by the fresh-token and token-refresh-mark operations.
    User ada = userNamed("ada", {.authorizer = AuthorizerKind::SavedTokenSession});
    User grace = userNamed("grace");
    /// Of Ada's token session.
    std::shared_ptr<AuthorizationState> state = harness::authStateOf(*ada);
    // The presenting controller passed to sign-in and add-scopes. The recorded call keeps the same
    // pointer.
    std::shared_ptr<platform::uikit::ViewController> controller = std::make_shared<platform::uikit::ViewController>();
};

using Invoke = std::function<void(const World&, const Recorder&)>;

// Each Invoke starts one operation with a completion from the given Recorder, so the table rows
// can share a single loop body.
const Invoke restore = [](const World&, const Recorder& r) {
    SignIn::sharedInstance().restorePreviousSignIn(r.userCompletion());
};
const Invoke interactiveSignIn = [](const World& w, const Recorder& r) {
    SignIn::sharedInstance().signIn(w.controller, std::nullopt, std::nullopt, "nonce", r.signInCompletion());
};
const Invoke addScopes = [](const World& w, const Recorder& r) {
    w.ada->addScopes({"scope"}, w.controller, r.signInCompletion());
};
// Refreshes tokens on Ada specifically, not on whoever is signed in.
const Invoke refresh = [](const World& w, const Recorder& r) { w.ada->refreshTokensIfNeeded(r.userCompletion()); };
const Invoke freshTokens = [](const World& w, const Recorder& r) {
    w.state->performActionWithFreshTokens(r.freshTokensCompletion());
};
const Invoke disconnect = [](const World&, const Recorder& r) {
    SignIn::sharedInstance().disconnect(r.disconnectCompletion());
};

// SDK state and the operation script are process-wide, so both hooks reset them. A test that fails
// midway then cannot leak users, held calls or scripted outcomes into the next test.
class SignInOperations : public testing::Test {
protected:
    void SetUp() override { SignIn::sharedInstance().resetForTesting(); }
    void TearDown() override { SignIn::sharedInstance().resetForTesting(); }

    // References to singletons; every test in the fixture talks to the same instances.
    SignIn& sdk = SignIn::sharedInstance();
    OperationScript& script = OperationScript::shared();
    World world;
};

/// Which user of the world a case means.
enum class Who { Nobody, Ada, Grace };
// Who::Nobody maps to nullptr, so "no user" compares equal to an empty User.
User pick(const World& w, Who who) { return who == Who::Ada ? w.ada : who == Who::Grace ? w.grace : nullptr; }

// Compares by ==, so the check needs the very user object from the world, not merely an
// equal-looking one.
void expectSameUser(const User& actual, const World& w, Who expected, const std::string& what) {
    EXPECT_TRUE(actual == pick(w, expected)) << what;
}

TEST_F(SignInOperations, EachScriptedOutcomeReachesItsCompletionOnceOnItsThreadAndChangesTheSignInAsTheSDKWould) {
    // Ada is signed in and stored before each case.
    struct Case {
        // Each row begins from Ada signed in and stored. Example: "restore, a user" ends with
        // Grace current and stored, while the same outcome with error -2 leaves Ada in place.
        std::string name;
        Operation operation;
        Invoke invoke;
        /// The outcome, with users named by Who and an error code, or none.
        Who user;
        // The tokens must come back unchanged in every row. The server auth code must arrive only
        // when the sign-in has a result.
        std::optional<std::string> serverAuthCode, accessToken, idToken;
        std::optional<std::int64_t> errorCode;
        // AtOnce completes inside the call, MainQueue completes on a later main-queue turn, and
        // SDKThread completes off the main thread.
        CompletionThread thread;
        // Expected.
        bool hasResult;
        // Expected current and stored user. Only error-free results that carry a user, or an
        // error-free disconnect that leaves nobody, change it from Ada.
        Who signedInAfter;
    };
    const std::optional<std::string> none;
    const std::vector<Case> cases = {
        {"restore, a user", Operation::RestorePreviousSignIn, restore, Who::Grace, none, none, none, std::nullopt,
         CompletionThread::MainQueue, false, Who::Grace},
        {"restore, an error with a user", Operation::RestorePreviousSignIn, restore, Who::Grace, none, none, none, -2,
         CompletionThread::SDKThread, false, Who::Ada},
        {"restore, neither, at once", Operation::RestorePreviousSignIn, restore, Who::Nobody, none, none, none,
         std::nullopt, CompletionThread::AtOnce, false, Who::Ada},
        {"sign-in, a user and a code", Operation::SignIn, interactiveSignIn, Who::Grace, "code", none, none,
         std::nullopt, CompletionThread::MainQueue, true, Who::Grace},
        {"sign-in, an error with a user", Operation::SignIn, interactiveSignIn, Who::Grace, none, none, none, -5,
         CompletionThread::MainQueue, true, Who::Ada},
        {"sign-in, neither", Operation::SignIn, interactiveSignIn, Who::Nobody, "code", none, none, std::nullopt,
         CompletionThread::MainQueue, false, Who::Ada},
        {"add-scopes, a user", Operation::AddScopes, addScopes, Who::Grace, none, none, none, std::nullopt,
         CompletionThread::MainQueue, true, Who::Grace},
        {"add-scopes, an error alone", Operation::AddScopes, addScopes, Who::Nobody, none, none, none, -8,
         CompletionThread::MainQueue, false, Who::Ada},
        {"refresh, another user, SDK thread", Operation::RefreshTokensIfNeeded, refresh, Who::Grace, none, none, none,
         std::nullopt, CompletionThread::SDKThread, false, Who::Ada},
        {"refresh, an error, at once", Operation::RefreshTokensIfNeeded, refresh, Who::Nobody, none, none, none, -10,
         CompletionThread::AtOnce, false, Who::Ada},
        {"fresh tokens, both", Operation::PerformActionWithFreshTokens, freshTokens, Who::Nobody, none, "access", "id",
         std::nullopt, CompletionThread::MainQueue, false, Who::Ada},
        {"fresh tokens, an error with tokens, SDK thread", Operation::PerformActionWithFreshTokens, freshTokens,
         Who::Nobody, none, " ", "", -3, CompletionThread::SDKThread, false, Who::Ada},
        {"disconnect, no error", Operation::Disconnect, disconnect, Who::Nobody, none, none, none, std::nullopt,
         CompletionThread::AtOnce, false, Who::Nobody},
        {"disconnect, an error", Operation::Disconnect, disconnect, Who::Nobody, none, none, none, -1,
         CompletionThread::SDKThread, false, Who::Ada},
    };
    // The per-row reset and the re-seeding of Ada as both current and stored sign-in keep each row
    // independent of what the row before did.
    for (const auto& c : cases) {
        sdk.resetForTesting();
        sdk.setCurrentUserForTesting(world.ada);
        sdk.setStoredSignInForTesting(world.ada);
        std::optional<NSError> error;
        if (c.errorCode) error = errorOf("org.example.other", *c.errorCode, "Failed: " + c.name);
        // The answer waits for the next call of this operation and says on which thread that
        // call's completion runs.
        script.answer(c.operation,
                      {.user = pick(world, c.user),
                       .serverAuthCode = c.serverAuthCode,
                       .accessToken = c.accessToken,
                       .idToken = c.idToken,
                       .error = error},
                      c.thread);

        // A fresh Recorder per row, so counts start at zero.
        Recorder recorder;
        c.invoke(world, recorder);
        // The SDK's thread may or may not have run it by now.
        if (c.thread != CompletionThread::SDKThread) {
            // An AtOnce completion has already run when the call returns, so the count is 1. A
            // MainQueue completion needs a later turn of the main queue, so the count is still 0.
            EXPECT_EQ(recorder.count(), c.thread == CompletionThread::AtOnce ? 1 : 0) << c.name << ": inside the call";
        }
        // Pump until the first delivery, then drain the main run loop so that any second delivery
        // is queued up and counted before the snapshot.
        harness::pumpUntil([&] { return recorder.count() > 0; }, c.name);
        harness::drainMainRunLoop();

        const Received r = recorder.received();
        EXPECT_EQ(r.count, 1) << c.name;
        // Every call here is made on the main thread, so only SDK-thread completions arrive
        // elsewhere.
        EXPECT_EQ(r.onMainThread, c.thread != CompletionThread::SDKThread) << c.name;
        expectSameUser(r.user, world, c.user, c.name + ": user");
        EXPECT_EQ(r.hasResult, c.hasResult) << c.name;
        // In "sign-in, neither" the script supplies "code" but no user, so there is no result and
        // the code must not arrive.
        EXPECT_TRUE(r.serverAuthCode == (c.hasResult ? c.serverAuthCode : none)) << c.name << ": server auth code";
        // Only the fresh-token rows script tokens. Every other row must deliver none.
        EXPECT_TRUE(r.accessToken == c.accessToken && r.idToken == c.idToken) << c.name << ": tokens";
        EXPECT_EQ(r.errorCode, c.errorCode) << c.name;
        EXPECT_EQ(r.errorDescription, c.errorCode ? "Failed: " + c.name : "") << c.name;
        expectSameUser(sdk.currentUser(), world, c.signedInAfter, c.name + ": current user");
        expectSameUser(sdk.storedSignInForTesting(), world, c.signedInAfter, c.name + ": stored sign-in");
        // A scripted answer means the call was not held waiting for a release.
        EXPECT_FALSE(script.calls().back().held) << c.name;
    }
}

// With nothing scripted, restore completes from the stored sign-in on its own, which makes Ada
// current.
TEST_F(SignInOperations, RestoreUnscriptedRebuildsTheStoredSignInWhichSignOutForgets) {
    sdk.setStoredSignInForTesting(world.ada);
    Recorder restored;
    sdk.restorePreviousSignIn(restored.userCompletion());
    harness::pumpUntil([&] { return restored.count() > 0; }, "the stored sign-in restored");
    EXPECT_TRUE(restored.received().user == world.ada);
    EXPECT_TRUE(sdk.currentUser() == world.ada);

    // signOut clears both the current user and the stored sign-in, so the next unscripted restore
    // has nothing to rebuild.
    sdk.signOut();
    EXPECT_FALSE(sdk.currentUser());
    EXPECT_FALSE(sdk.storedSignInForTesting());

    Recorder nothing;
    sdk.restorePreviousSignIn(nothing.userCompletion());
    harness::pumpUntil([&] { return nothing.count() > 0; }, "nothing to restore");
    const Received r = nothing.received();
    EXPECT_FALSE(r.user);
    // An unscripted restore without a stored sign-in completes with HasNoStoredSignIn and no user.
    EXPECT_EQ(r.errorCode, static_cast<std::int64_t>(SignInErrorCode::HasNoStoredSignIn));
    EXPECT_FALSE(sdk.currentUser());
}

// With nothing scripted, sign-in and disconnect do not complete by themselves. Each is held until
// the test releases it by call id.
TEST_F(SignInOperations, UnscriptedCompletionsWaitAndAreReleasedInAnyOrderEachOnce) {
    Recorder first, second, revoke;
    sdk.setCurrentUserForTesting(world.ada);
    interactiveSignIn(world, first);
    interactiveSignIn(world, second);
    disconnect(world, revoke);
    // Draining first shows that no held completion leaks out through the main queue before it is
    // released.
    harness::drainMainRunLoop();
    const auto calls = script.calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const Call& call : calls) EXPECT_TRUE(call.held) << operationName(call.operation);
    EXPECT_EQ(first.count() + second.count() + revoke.count(), 0);

    // Releasing the second call before the first shows that order is free. A successful sign-in
    // outcome makes Grace current.
    script.release(calls[1].id, {.user = world.grace});
    harness::pumpUntil([&] { return second.count() > 0; }, "the second sign-in released");
    EXPECT_TRUE(sdk.currentUser() == world.grace);

    // The disconnect is released with an empty outcome on the SDK thread, and it clears the
    // current user only when it completes.
    script.release(calls[2].id, {}, CompletionThread::SDKThread);
    harness::pumpUntil([&] { return revoke.count() > 0; }, "the disconnect released");
    EXPECT_FALSE(revoke.received().onMainThread);
    EXPECT_FALSE(sdk.currentUser()) << "the disconnect acts when it completes";

    // Releasing with an error delivers that code to the first sign-in. The current user stays as
    // the disconnect left it.
    script.release(calls[0].id, {.error = errorOf("d", -5, "closed")});
    harness::pumpUntil([&] { return first.count() > 0; }, "the first sign-in released");
    EXPECT_EQ(first.received().errorCode, -5);

    ReportCapture capture;
    // Releasing an id a second time stops fatally, because its completion was already handed out.
    // The report names the call id, here 0.
    EXPECT_THROW(script.release(calls[0].id, {}), FatalStop);
    EXPECT_TRUE(capture.contains("holds no completion of call 0"));
    // After draining, each Recorder still shows one delivery: a refused release delivers nothing.
    harness::drainMainRunLoop();
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);
    EXPECT_EQ(revoke.count(), 1);
    for (const Call& call : script.calls()) EXPECT_FALSE(call.held) << operationName(call.operation);
}

// The order of setup matters. The queued answer serves the first restore, the hold catches the
// second, and the third finds neither, so it answers on its own from the stored sign-in, which is
// Ada.
TEST_F(SignInOperations, AHeldRestoreWaitsForReleaseInTurnWithScriptedOutcomes) {
    sdk.setStoredSignInForTesting(world.ada);
    script.answer(Operation::RestorePreviousSignIn, {.user = world.grace});
    script.hold(Operation::RestorePreviousSignIn);
    Recorder scripted, held, onItsOwn;
    restore(world, scripted);
    restore(world, held);
    restore(world, onItsOwn);
    harness::pumpUntil([&] { return scripted.count() > 0 && onItsOwn.count() > 0; }, "the other two restores");
    harness::drainMainRunLoop();
    EXPECT_TRUE(scripted.received().user == world.grace);
    EXPECT_TRUE(onItsOwn.received().user == world.ada) << "the call after the held one answers on its own";
    EXPECT_EQ(held.count(), 0);

    // Index 1 is the second restore, the one the hold caught.
    const Call call = script.callsOf(Operation::RestorePreviousSignIn)[1];
    ASSERT_TRUE(call.held);
    // The release supplies its own outcome and thread, here error -4 delivered off the main
    // thread.
    script.release(call.id, {.error = errorOf("d", -4, "nothing")}, CompletionThread::SDKThread);
    harness::pumpUntil([&] { return held.count() > 0; }, "the held restore released");
    EXPECT_EQ(held.received().errorCode, -4);
    EXPECT_FALSE(held.received().onMainThread);
}

// Resetting hands every held completion an Unknown error, synchronously, since the count is 1
// without pumping. It also clears the recorded calls and drops the answer scripted for Disconnect.
TEST_F(SignInOperations, AResetCompletesHeldCompletionsWithAnErrorAndForgetsScriptedOutcomes) {
    Recorder held;
    interactiveSignIn(world, held);
    script.answer(Operation::Disconnect, {});
    sdk.resetForTesting();
    EXPECT_EQ(held.count(), 1);
    EXPECT_EQ(held.received().errorCode, static_cast<std::int64_t>(SignInErrorCode::Unknown));
    EXPECT_TRUE(script.calls().empty());

    Recorder later;
    disconnect(world, later);
    harness::drainMainRunLoop();
    // With its scripted answer gone, the disconnect is held instead of completing.
    EXPECT_EQ(later.count(), 0) << "the outcome scripted before the reset is gone";
    EXPECT_TRUE(script.calls().back().held);
}

// Call ids start at 0 after the fixture's reset and rise by one per call, so case i must record id
// i. Each case also checks the call's arguments against a Call with only the relevant fields
// filled.
TEST_F(SignInOperations, EachCallRecordsWhatItWasGivenAndWhereItRan) {
    sdk.setCurrentUserForTesting(world.ada);
    const auto& state = world.state;
    auto otherController = std::make_shared<platform::uikit::ViewController>();
    struct Case {
        std::string name;
        std::function<void()> call;
        Call expected;
    };
    const std::vector<Case> cases = {
        {"sign-in without hint or scopes",
         [&] { sdk.signIn(world.controller, std::nullopt, std::nullopt, "nonce-1", Recorder().signInCompletion()); },
         {.operation = Operation::SignIn, .presenting = world.controller, .nonce = "nonce-1"}},
        {"sign-in with a hint and scopes, the empty list kept",
         [&] { sdk.signIn(otherController, "ada@example.com", Scopes{}, "", Recorder().signInCompletion()); },
         {.operation = Operation::SignIn,
          .presenting = otherController,
          .loginHint = "ada@example.com",
          .scopes = Scopes{},
          .nonce = ""}},
        {"add-scopes on a user",
         [&] {
             // Scopes are recorded as given, keeping both order and duplicates. In the case above,
             // an empty list stays distinct from no list.
             world.grace->addScopes({"b", "a", "b"}, world.controller, Recorder().signInCompletion());
         },
         {.operation = Operation::AddScopes,
          .presenting = world.controller,
          .scopes = Scopes{"b", "a", "b"},
          .user = world.grace}},
        {"refresh on a user",
         [&] { world.grace->refreshTokensIfNeeded(Recorder().userCompletion()); },
         {.operation = Operation::RefreshTokensIfNeeded, .user = world.grace}},
        {"the mark",
         [&] { state->setNeedsTokenRefresh(); },
         {.operation = Operation::SetNeedsTokenRefresh, .authorizationState = state}},
        {"fresh tokens with the mark set",
         [&] { state->performActionWithFreshTokens(Recorder().freshTokensCompletion()); },
         {.operation = Operation::PerformActionWithFreshTokens, .authorizationState = state, .tokenRefreshDue = true}},
        {"fresh tokens once the mark is taken away",
         [&] { state->performActionWithFreshTokens(Recorder().freshTokensCompletion()); },
         {.operation = Operation::PerformActionWithFreshTokens, .authorizationState = state}},
        {"disconnect acting on the current user",
         [&] { disconnect(world, Recorder()); },
         {.operation = Operation::Disconnect, .user = world.ada}},
        {"sign-out of the current user", [&] { sdk.signOut(); }, {.operation = Operation::SignOut, .user = world.ada}},
        {"restore", [&] { restore(world, Recorder()); }, {.operation = Operation::RestorePreviousSignIn}},
    };
    // Cases run in table order, and later cases depend on earlier ones. The two fresh-token cases
    // see the mark first set and then taken away.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        c.call();
        const auto calls = script.calls();
        ASSERT_EQ(calls.size(), i + 1) << c.name;
        const Call& call = calls.back();
        const Call& e = c.expected;
        EXPECT_EQ(call.operation, e.operation) << c.name;
        EXPECT_EQ(call.id, i) << c.name;
        // Every call runs on the test's own thread, which is the main thread the SDK requires.
        EXPECT_EQ(call.thread, std::this_thread::get_id()) << c.name;
        EXPECT_TRUE(call.presenting == e.presenting) << c.name << ": controller";
        EXPECT_TRUE(call.loginHint == e.loginHint) << c.name << ": hint";
        EXPECT_TRUE(call.scopes == e.scopes) << c.name << ": scopes";
        EXPECT_TRUE(call.nonce == e.nonce) << c.name << ": nonce";
        EXPECT_TRUE(call.user == e.user) << c.name << ": user";
        EXPECT_TRUE(call.authorizationState == e.authorizationState) << c.name << ": authorization state";
        EXPECT_EQ(call.tokenRefreshDue, e.tokenRefreshDue) << c.name;
    }
    // setNeedsTokenRefresh sets the mark, the first fresh-token call records tokenRefreshDue and
    // clears it, and the second records false.
    EXPECT_FALSE(state->needsTokenRefreshForTesting()) << "the fresh-token action takes the mark away";
    // The SDK's own log names the operations in call order, including signOut, which takes no
    // completion.
    EXPECT_EQ(
        sdk.operationsForTesting(),
        (std::vector<std::string>{"signIn", "signIn", "addScopes", "refreshTokensIfNeeded", "setNeedsTokenRefresh",
                                  "performActionWithFreshTokens", "performActionWithFreshTokens", "disconnect",
                                  "signOut", "restorePreviousSignIn"}));
}

// Only a call made inside a task's step on the main actor is marked MainActorStep. A block
// submitted to the main queue runs in its own turn, even when the task submitted it.
TEST_F(SignInOperations, EachCallRecordsWhetherATaskStepOnTheMainActorMadeIt) {
    sdk.setCurrentUserForTesting(world.ada);
    // The disconnect is answered ahead of time, so the block's call completes and the wait below
    // can end.
    script.answer(Operation::Disconnect, {});
    // The Recorder is captured by value, but copies share one State, so the completion records
    // where the test reads.
    const Recorder disconnected;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // In its step on the main actor the task signs out directly and submits a disconnect as a block.
    platform::concurrency::spawn(
        [disconnected]() -> platform::concurrency::Task<void> {
            // The task's code after this await is the main-actor step whose calls the test expects
            // to be marked.
            co_await platform::concurrency::onMainActor();
            SignIn::sharedInstance().signOut();
            // The block runs in a later turn of the main queue, after the task's step has
            // finished.
            platform::dispatch::MainQueue::async(
                [disconnected] { SignIn::sharedInstance().disconnect(disconnected.disconnectCompletion()); });
        },
        [ended](const platform::concurrency::Outcome<void>&) { *ended = true; });
    // Waits for both the task's end and the block's completion before the test makes its own call.
    harness::pumpUntil([&] { return *ended && disconnected.count() == 1; }, "the task and its block");
    sdk.signOut();

    const auto calls = script.calls();
    ASSERT_EQ(calls.size(), 3u);
    // The three recorded calls, in the order they were made.
    const std::pair<std::string, CallingTurn> expected[] = {
        {"signed out in the task's step", CallingTurn::MainActorStep},
        {"disconnected in the block", CallingTurn::OwnTurn},
        {"signed out by the test", CallingTurn::OwnTurn}};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].turn, expected[i].second) << expected[i].first;
        EXPECT_EQ(calls[i].thread, std::this_thread::get_id()) << expected[i].first;
    }
}

TEST_F(SignInOperations, CallsOffTheMainThreadAreReportedAsFatalAndDoNothing) {
    const auto& state = world.state;
    sdk.setCurrentUserForTesting(world.ada);
    sdk.setStoredSignInForTesting(world.ada);
    // With this answer, a disconnect that did go through would complete inside the call, and the
    // zero count below would catch it.
    script.answer(Operation::Disconnect, {}, CompletionThread::AtOnce);
    struct Case {
        std::string operation;
        std::function<void(const Recorder&)> call;
    };
    const std::vector<Case> cases = {
        {"setConfiguration", [&](const Recorder&) { sdk.setConfiguration(Configuration("c", "s", {}, {})); }},
        {"restorePreviousSignIn", [&](const Recorder& r) { restore(world, r); }},
        {"signIn", [&](const Recorder& r) { interactiveSignIn(world, r); }},
        {"signOut", [&](const Recorder&) { sdk.signOut(); }},
        {"disconnect", [&](const Recorder& r) { disconnect(world, r); }},
        {"addScopes", [&](const Recorder& r) { addScopes(world, r); }},
        {"refreshTokensIfNeeded", [&](const Recorder& r) { refresh(world, r); }},
        {"performActionWithFreshTokens", [&](const Recorder& r) { freshTokens(world, r); }},
        {"setNeedsTokenRefresh", [&](const Recorder&) { state->setNeedsTokenRefresh(); }},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        ReportCapture capture;
        // Each operation is called from a thread other than the main thread and must stop there.
        // The report quotes the operation's name.
        EXPECT_TRUE(harness::stoppedOnAnotherThread([&] { c.call(recorder); })) << c.operation;
        EXPECT_TRUE(capture.contains("the sign-in SDK's " + c.operation + " was called off the main thread"))
            << c.operation;
        // Draining catches any completion the refused call might have queued to the main queue.
        harness::drainMainRunLoop();
        EXPECT_EQ(recorder.count(), 0) << c.operation;
    }
    // A refused call is not recorded, and answering ahead of time records no call either.
    EXPECT_TRUE(script.calls().empty());
    EXPECT_FALSE(sdk.configuration());
    // The SDK state is exactly as seeded, which shows no refused call changed anything.
    EXPECT_TRUE(sdk.currentUser() == world.ada) << "neither sign-out nor disconnect acted";
    EXPECT_TRUE(sdk.storedSignInForTesting() == world.ada);
    EXPECT_FALSE(state->needsTokenRefreshForTesting());
}

// Sign-in and add-scopes complete only on the main queue, so scripting an SDK-thread completion
// for them is fatal.
TEST_F(SignInOperations, OperationsThatCompleteOnTheMainQueueRefuseAnotherThread) {
    for (const Operation operation : {Operation::SignIn, Operation::AddScopes}) {
        const std::string name(operationName(operation));
        Recorder recorder;
        {
            ReportCapture capture;
            EXPECT_THROW(script.answer(operation, {.user = world.grace}, CompletionThread::SDKThread), FatalStop)
                << name;
            EXPECT_TRUE(capture.contains("the sign-in SDK's " + name + " completes on the main queue only")) << name;
        }
        (operation == Operation::SignIn ? interactiveSignIn : addScopes)(world, recorder);
        // The completion does not run inside the call; it arrives on a later main-queue turn.
        EXPECT_EQ(recorder.count(), 0) << name;
        harness::pumpUntil([&] { return recorder.count() > 0; }, name);
        // The completion still arrives on the main thread despite the refused SDK-thread script.
        EXPECT_TRUE(recorder.received().onMainThread) << name;
    }
}

// As a check in one turn of the main thread and a disconnect in a later one would meet it.
TEST_F(SignInOperations, ATestCanChangeTheUserBetweenTheTurnThatReadsItAndTheNext) {
    sdk.setCurrentUserForTesting(world.ada);
    User seenFirst, seenLater;
    bool laterRan = false;
    // The two blocks are queued in order, each to run in its own turn of the main queue.
    platform::dispatch::MainQueue::async([&] { seenFirst = sdk.currentUser(); });
    platform::dispatch::MainQueue::async([&] {
        seenLater = sdk.currentUser();
        laterRan = true;
    });
    // Pumping stops once the first block's read is counted, before the second block has run, which
    // leaves room to change the user between the two turns.
    harness::pumpUntil([&] { return sdk.currentUserReadsForTesting().onMainThread == 1; }, "the first read");
    EXPECT_FALSE(laterRan);
    // Changing the user here is visible only to the later turn: the first read saw Ada, the second
    // sees Grace.
    sdk.setCurrentUserForTesting(world.grace);
    harness::pumpUntil([&] { return laterRan; }, "the later turn");
    EXPECT_TRUE(seenFirst == world.ada);
    EXPECT_TRUE(seenLater == world.grace);

    // A read from another thread is counted under elsewhere, not onMainThread.
    std::thread([&] { sdk.currentUser(); }).join();
    // signOut and disconnect go through the SDK's own reads of the current user, which are not
    // counted, so the main-thread count stays at the two block reads.
    sdk.signOut();
    disconnect(world, Recorder());
    const auto reads = sdk.currentUserReadsForTesting();
    EXPECT_EQ(reads.onMainThread, 2u) << "the SDK's own reads are not counted";
    EXPECT_EQ(reads.elsewhere, 1u);
    // Resetting zeroes the read counters along with the rest of the SDK state.
    sdk.resetForTesting();
    EXPECT_EQ(sdk.currentUserReadsForTesting().onMainThread, 0u);
}

TEST_F(SignInOperations, TokenSessionsAndTheirSubclassAreTokenSessionsOtherAuthorizersAreNot) {
    const std::vector<std::pair<std::string, std::shared_ptr<const Authorizer>>> cases = {
        {"token session", std::make_shared<TokenSession>()},
        {"saved token session", std::make_shared<SavedTokenSession>()},
        {"key authorizer", std::make_shared<KeyAuthorizer>()},
    };
    // A SavedTokenSession casts to TokenSession and a KeyAuthorizer does not. Each session that
    // casts must have an authorization state.
    for (const auto& [name, authorizer] : cases) {
        const auto session = std::dynamic_pointer_cast<const TokenSession>(authorizer);
        EXPECT_EQ(session != nullptr, name != "key authorizer") << name;
        if (session) {
            EXPECT_TRUE(session->authState()) << name;
        }
    }
    // Two separately made sessions never share an authorization state.
    EXPECT_NE(TokenSession().authState(), TokenSession().authState()) << "each session has its own state";
}

} // namespace
