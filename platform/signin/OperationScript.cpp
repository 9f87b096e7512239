/*
 * Keeps the shared script: one mutex guards the record of calls, a queue of scripted steps per
 * operation, and the completions held by call id. run() numbers and records a call under the lock,
 * takes the front step queued for its operation, and either parks the completion in held_ or
 * delivers it; release() and reset() later empty held_. Every delivery happens after the mutex is
 * released, so a completion that runs at once can call back into the script without blocking on
 * the lock it would otherwise still hold.
 */
#include "platform/signin/OperationScript.h"

#include "platform/concurrency/Executor.h"
#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/WorkQueue.h"
#include "platform/signin/SignInError.h"

namespace platform::signin {
namespace {

dispatch::WorkQueue& sdkThread() {
    static auto* queue = new dispatch::WorkQueue(1); // never destroyed: completions may still be on their way at exit
    return *queue;
}

// Interactive sign-in and add-scopes are the only operations whose completion must come on the
// main queue.
bool completesOnMainQueueOnly(Operation operation) {
    return operation == Operation::SignIn || operation == Operation::AddScopes;
}

/// Whether `asked` is refused for `operation`, whose completion then comes on the main queue.
bool refused(Operation operation, CompletionThread asked) {
    // For example, add-scopes asked for the SDK thread is refused, while disconnect asked for at
    // once is allowed.
    return completesOnMainQueueOnly(operation) && asked != CompletionThread::MainQueue;
}

[[noreturn]] void refuseCompletionThread(Operation operation) {
    diagnostics::fatalError("the sign-in SDK's " + std::string(operationName(operation)) +
                            " completes on the main queue only");
}

} // namespace

std::string_view operationName(Operation operation) {
    switch (operation) {
    case Operation::SetConfiguration: return "setConfiguration";
    case Operation::RestorePreviousSignIn: return "restorePreviousSignIn";
    case Operation::SignIn: return "signIn";
    case Operation::SignOut: return "signOut";
    case Operation::Disconnect: return "disconnect";
    case Operation::AddScopes: return "addScopes";
    case Operation::RefreshTokensIfNeeded: return "refreshTokensIfNeeded";
    case Operation::PerformActionWithFreshTokens: return "performActionWithFreshTokens";
    case Operation::SetNeedsTokenRefresh: return "setNeedsTokenRefresh";
    }
    return "unknown";
}

OperationScript& OperationScript::shared() {
    static auto* script = new OperationScript; // never destroyed, like the SDK's shared instance
    return *script;
}

// A refused thread still queues the step, switched to the main queue, before the fatal error, so
// the outcome is kept for the main queue; the error is raised only after the lock is released.
void OperationScript::answer(Operation operation, Outcome outcome, CompletionThread thread) {
    const bool refusedThread = refused(operation, thread);
    {
        std::lock_guard lock(mutex_);
        // operator[] makes an empty queue for an operation on its first use.
        scripted_[operation].push_back({std::move(outcome), refusedThread ? CompletionThread::MainQueue : thread});
    }
    if (refusedThread) refuseCompletionThread(operation);
}

void OperationScript::hold(Operation operation) {
    std::lock_guard lock(mutex_);
    // A step with no outcome makes run() hold the call even when the operation passes an
    // unscripted answer, because a queued step replaces that answer.
    scripted_[operation].push_back({std::nullopt, CompletionThread::MainQueue});
}

void OperationScript::release(std::size_t id, Outcome outcome, CompletionThread thread) {
    Deliver deliver;
    Operation operation;
    {
        std::unique_lock lock(mutex_);
        // Held ids are call ids, and reset() clears held_ and calls_ together, so any id found
        // here indexes calls_.
        const auto held = held_.find(id);
        if (held == held_.end()) {
            // The mutex is released before the fatal error so it is not held across the report.
            lock.unlock();
            diagnostics::fatalError("the sign-in SDK holds no completion of call " + std::to_string(id));
        }
        deliver = std::move(held->second);
        held_.erase(held);
        calls_[id].held = false;
        operation = calls_[id].operation;
    }
    // The thread check runs outside the lock; a refused choice still delivers on the main queue
    // before stopping.
    const bool refusedThread = refused(operation, thread);
    deliverOn(refusedThread ? CompletionThread::MainQueue : thread, std::move(deliver), std::move(outcome));
    if (refusedThread) refuseCompletionThread(operation);
}

std::vector<Call> OperationScript::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so callers can read it without holding the lock.
    return calls_;
}

std::vector<Call> OperationScript::callsOf(Operation operation) const {
    std::vector<Call> matching;
    // calls() returns a fresh copy, so moving its elements out affects nothing shared.
    for (Call& call : calls())
        if (call.operation == operation) matching.push_back(std::move(call));
    return matching;
}

void OperationScript::record(Call call) {
    std::unique_lock lock(mutex_);
    enter(call, lock);
}

// The step starts as the unscripted answer on the main queue; a queued step, outcome or hold,
// overrides it. Restore with a stored user and nothing queued completes with that user on the main
// queue; after hold(RestorePreviousSignIn) the step has no outcome and the call is held.
void OperationScript::run(Call call, Deliver deliver, std::optional<Outcome> unscripted) {
    Step step{std::move(unscripted), CompletionThread::MainQueue};
    {
        std::unique_lock lock(mutex_);
        enter(call, lock);
        auto& queued = scripted_[call.operation];
        if (!queued.empty()) {
            step = std::move(queued.front());
            queued.pop_front();
        }
        if (!step.outcome) {
            // calls_.back() is the call enter() just pushed, since both happen under the same
            // lock.
            calls_.back().held = true;
            held_.emplace(call.id, std::move(deliver));
            return;
        }
    }
    // The scripted step's thread is used here; run() never checks it against refused(), which
    // answer() already did.
    deliverOn(step.thread, std::move(deliver), std::move(*step.outcome));
}

void OperationScript::reset() {
    // The held completions are swapped out under the lock and then called outside it, on the
    // resetting thread; ids restart from 0 because calls_ is cleared.
    std::map<std::size_t, Deliver> held;
    {
        std::lock_guard lock(mutex_);
        held.swap(held_);
        calls_.clear();
        scripted_.clear();
    }
    const Outcome reset{.error = makeSignInError(SignInErrorCode::Unknown, "The sign-in SDK was reset.")};
    for (auto& [id, deliver] : held) deliver(reset);
}

// The lock is passed in so that a call is numbered and recorded in one step.
void OperationScript::enter(Call& call, std::unique_lock<std::mutex>& lock) {
    // The check comes before numbering and pushing, so a call off the main thread leaves no
    // record.
    if (!dispatch::isMainThread()) {
        lock.unlock();
        diagnostics::fatalError("the sign-in SDK's " + std::string(operationName(call.operation)) +
                                " was called off the main thread");
    }
    // The id is the call's index in calls_: the third call since a reset gets id 2, which
    // release() uses to index calls_.
    call.id = calls_.size();
    call.thread = std::this_thread::get_id();
    call.turn = concurrency::isRunningMainActorStep() ? CallingTurn::MainActorStep : CallingTurn::OwnTurn;
    calls_.push_back(call);
}

void OperationScript::deliverOn(CompletionThread thread, Deliver deliver, Outcome outcome) {
    switch (thread) {
    case CompletionThread::MainQueue:
        // The delivery and the outcome are moved into the block, so both live until the later turn
        // runs it.
        dispatch::MainQueue::async([deliver = std::move(deliver), outcome = std::move(outcome)] { deliver(outcome); });
        return;
    // Runs on the current thread inside the caller's frame: within the operation for run(), within
    // release() on the releasing thread.
    case CompletionThread::AtOnce: deliver(outcome); return;
    case CompletionThread::SDKThread:
        sdkThread().post([deliver = std::move(deliver), outcome = std::move(outcome)] { deliver(outcome); });
        return;
    }
}

} // namespace platform::signin
