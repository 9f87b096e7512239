// "signIn": the current user, else the SDK's restore of its stored sign-in, mapped row by row.

#include "tests/harness/SignInKit.h"

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::signin::CallingTurn;
using platform::signin::CompletionThread;
using platform::signin::Operation;
using namespace harness;

namespace {

// Drives signIn through a table of cases. Each case restarts the fixture and seeds the SDK's
// current and stored users. It may hold the restore call and then release it with a scripted user,
// error and completion thread. It then checks the settled promise, how many restores ran, which
// thread each restore was called on, where the promise settled, and how many current-user reads
// happened on and off the main thread. The other tests show that the branch follows the first
// main-thread read, that two overlapping calls each restore once and settle in reverse order, and
// that a pending task keeps the object alive. All four tests pass this lambda to the harness as
// the call to start.
const auto signIn = [](HybridRururEvidurOvazoz& object) { return object.signIn(); };

// Calls configure() after the base SetUp, so every test in this suite begins with the object
// configured.
class RestoreSignIn : public SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        configure();
    }
};

/// Which user a case means.
enum class Who { Nobody, Ada, Grace };

TEST_F(RestoreSignIn, WalksItsOutcomeRowsInOrder) {
    // The outcome the held restore is released with. The domain defaults to kOtherDomain, so only
    // the -2 row uses kSDKDomain.
    struct Restore {
        Who user;
        // With no code, the release carries no error at all.
        std::optional<std::int64_t> code;
        std::string domain = kOtherDomain;
    };
    struct Case {
        std::string name;
        Who current;
        Who stored;
        /// What the held restore is released with; none when it answers on its own.
        std::optional<Restore> restore;
        /// The current user once the restore is under way, when the completion maps it.
        Who currentAtCompletion;
        // The thread the released completion runs on. It is only used when restore is set.
        CompletionThread thread;
        Expected expected;
    };
    // The description put into every scripted error. failedMessage is the escaped rendering that
    // the rejecting rows expect.
    const std::string failed = "The keychain isn't \"ready\".";
    const std::string failedMessage = "oneTapStartFailed(\"The keychain isn\\'t \\\"ready\\\".\")";
    // Take the first -8 row: the restore is released with Grace and -8, Ada is made current before
    // release, and the completion runs on the SDK thread. The result is therefore ada, with one
    // off-main read.
    const std::vector<Case> cases = {
        {"a current user answers without a restore", Who::Ada, Who::Grace, std::nullopt, Who::Ada,
         CompletionThread::MainQueue, resolvesWith(successResponse("ada", std::nullopt))},
        {"nothing stored: the SDK's own -4", Who::Nobody, Who::Nobody, std::nullopt, Who::Nobody,
         CompletionThread::MainQueue, resolvesWith(responseWithoutData("noSavedCredentialFound"))},
        {"a stored sign-in restored on its own", Who::Nobody, Who::Grace, std::nullopt, Who::Nobody,
         CompletionThread::MainQueue, resolvesWith(successResponse("grace", std::nullopt))},
        {"-8 with a user: the current user at completion", Who::Nobody, Who::Nobody, Restore{Who::Grace, -8}, Who::Ada,
         CompletionThread::SDKThread, resolvesWith(successResponse("ada", std::nullopt))},
        {"-8 without a current user", Who::Nobody, Who::Nobody, Restore{Who::Nobody, -8}, Who::Nobody,
         CompletionThread::MainQueue, rejectsWith(failedMessage)},
        {"-5 with a user from another domain", Who::Nobody, Who::Nobody, Restore{Who::Grace, -5}, Who::Nobody,
         CompletionThread::SDKThread, resolvesWith(responseWithoutData("cancelled"))},
        {"-4 from another domain with a user", Who::Nobody, Who::Nobody, Restore{Who::Grace, -4}, Who::Nobody,
         CompletionThread::AtOnce, resolvesWith(responseWithoutData("noSavedCredentialFound"))},
        {"-2 of the SDK's domain", Who::Nobody, Who::Nobody, Restore{Who::Nobody, -2, kSDKDomain}, Who::Nobody,
         CompletionThread::SDKThread, rejectsWith(failedMessage)},
        {"-3 with a user", Who::Nobody, Who::Nobody, Restore{Who::Grace, -3}, Who::Nobody, CompletionThread::MainQueue,
         rejectsWith(failedMessage)},
        {"a user without an error", Who::Nobody, Who::Nobody, Restore{Who::Grace, std::nullopt}, Who::Nobody,
         CompletionThread::SDKThread, resolvesWith(successResponse("grace", std::nullopt))},
        {"neither user nor error", Who::Nobody, Who::Ada, Restore{Who::Nobody, std::nullopt}, Who::Nobody,
         CompletionThread::MainQueue, resolvesWith(responseWithoutData("noSavedCredentialFound"))},
    };
    // Nobody maps to nullptr, which means signed out as the current user and nothing stored as the
    // stored sign-in.
    const auto pick = [&](Who who) { return who == Who::Ada ? ada : who == Who::Grace ? grace : nullptr; };
    for (const auto& c : cases) {
        // Starts each case from fresh state, so the restore and read counts checked below belong
        // to this case alone.
        restart();
        sdk.setCurrentUserForTesting(pick(c.current));
        sdk.setStoredSignInForTesting(pick(c.stored));
        // The hold must be set before start, so the restore cannot answer before the case has set
        // the user it completes with.
        if (c.restore) script.hold(Operation::RestorePreviousSignIn);

        const Watched watched = start(signIn);
        if (c.restore) {
            // The held restore call; the id of the last one is what release takes.
            const auto calls = heldCalls(Operation::RestorePreviousSignIn, 1, c.name);
            // Set between start and release, so the -8 rows show that the completion reads the
            // user it finds then, not the one seen at start.
            sdk.setCurrentUserForTesting(pick(c.currentAtCompletion));
            std::optional<platform::foundation::NSError> error;
            if (c.restore->code) error = errorOf(c.restore->domain, *c.restore->code, failed);
            script.release(calls.back().id, {.user = pick(c.restore->user), .error = error}, c.thread);
        }
        const Settlement settlement = watched.settle(c.name);

        expectSettlement(settlement, c.expected, c.name);
        const auto restores = script.callsOf(Operation::RestorePreviousSignIn);
        // A restore runs exactly when nobody was current at start. The row with a current user
        // must make none.
        const bool restored = c.current == Who::Nobody;
        ASSERT_EQ(restores.size(), restored ? 1u : 0u) << c.name;
        if (restored) {
            EXPECT_EQ(restores[0].thread, mainThread) << c.name << ": the SDK's thread";
            EXPECT_EQ(restores[0].turn, CallingTurn::OwnTurn) << c.name << ": a main-queue block of its own";
        }
        // The restore branch goes on on the main actor; the current-user branch stays in the pool.
        EXPECT_EQ(settlement.onMainThread, restored) << c.name;
        // Only the -8 mapping reads the current user in the completion, on the completion's thread.
        const bool readsInCompletion = c.restore && c.restore->code == -8;
        // Every case makes one main-thread read to choose its branch. A -8 completion adds a
        // second read: off the main thread when it completes on the SDK thread, otherwise on it.
        // So the two -8 rows give elsewhere 1 with onMainThread 1, and elsewhere 0 with
        // onMainThread 2.
        const auto reads = sdk.currentUserReadsForTesting();
        EXPECT_EQ(reads.elsewhere, readsInCompletion && c.thread == CompletionThread::SDKThread ? 1u : 0u) << c.name;
        EXPECT_EQ(reads.onMainThread, readsInCompletion && c.thread != CompletionThread::SDKThread ? 2u : 1u) << c.name;
    }
}

// Changes the current user right after the first main-thread read. The outcome follows the user as
// it was read: Ada read and then signed out still resolves with ada; nobody read and then Grace
// signed in still gives noSavedCredentialFound.
TEST_F(RestoreSignIn, DecidesItsBranchWithTheUserItReadOnTheMainActor) {
    struct Case {
        std::string name;
        User before, after;
        Expected expected;
    };
    const std::vector<Case> cases = {
        {"signed out after the read", ada, nullptr, resolvesWith(successResponse("ada", std::nullopt))},
        {"signed in after the read", nullptr, grace, resolvesWith(responseWithoutData("noSavedCredentialFound"))},
    };
    for (const auto& c : cases) {
        sdk.resetForTesting();
        sdk.setCurrentUserForTesting(c.before);
        const Watched watched = start(signIn);
        // Waits for the single main-thread read, so the change below lands only after the branch
        // has been chosen.
        harness::pumpUntil([&] { return sdk.currentUserReadsForTesting().onMainThread == 1; }, c.name);
        sdk.setCurrentUserForTesting(c.after);
        expectSettlement(watched.settle(c.name), c.expected, c.name);
    }
}

// The first call is released with a -5 error and resolves as cancelled; the second is released
// with Grace. Each makes its own restore, and they settle in reverse order of calling.
TEST_F(RestoreSignIn, TwoCallsInFlightEachRestoreOnceAndSettleInTheOtherOrder) {
    expectTwoCallsToSettleInTheOtherOrder(signIn, Operation::RestorePreviousSignIn,
                                          {.error = errorOf(kSDKDomain, -5, "closed")},
                                          resolvesWith(responseWithoutData("cancelled")), {.user = grace},
                                          resolvesWith(successResponse("grace", std::nullopt)), "signIn");
}

// The held restore is released with Grace once the helper has checked that the task still keeps
// the object.
TEST_F(RestoreSignIn, ItsTaskKeepsTheObjectAliveUntilItSettles) {
    expectTaskToHoldTheObjectUntilItSettles(signIn, Operation::RestorePreviousSignIn, {.user = grace}, "signIn");
}

} // namespace
