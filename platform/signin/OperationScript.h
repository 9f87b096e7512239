#pragma once

// What the sign-in SDK's operations complete with, as tests script it, and what each operation was
// given. Every operation of the SDK, its users and their authorization states goes through the one
// shared script: it records the call (what it was given, on which thread, and whether it was made
// inside a step of a task on the main actor or in a turn of its own), then completes it with the
// next outcome scripted for that operation or, when none is, holds the completion until a test
// releases it (restore alone answers on its own instead, unless a test holds its next call: see
// SignIn.h and hold()). A completion comes exactly once, on the thread chosen for it: the main
// queue (a later turn of the main thread) by default. Operations whose completion the SDK promises
// on the main queue (interactive sign-in, add-scopes) take no other choice: asking for one is a
// fatal error, which stops the asking call once its outcome is kept for the main queue.
//
// The SDK's operations are main-thread only: a call from another thread is a fatal error, which
// stops it before it is recorded, so it is completed never. Tests may script, release and read
// from any thread.
//
//     auto& script = OperationScript::shared();
//     script.answer(Operation::Disconnect, {.error = someError}, CompletionThread::SDKThread);
//     ... // or leave it unscripted, wait until the call is held, then:
//     script.release(script.callsOf(Operation::SignIn).back().id, {.user = ada, .serverAuthCode = "code"});
//
// A reset (through SignIn::resetForTesting) forgets the calls and the scripted outcomes, and
// completes every held completion at once, on the resetting thread, with an error of code
// SignInErrorCode::Unknown, so that nothing waits on it for ever; what those completions start runs
// when the main run loop next turns.

#include "platform/foundation/NSError.h"
#include "platform/signin/GoogleUser.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::uikit {
class ViewController;
}

namespace platform::signin {

class AuthorizationState;

enum class Operation {
    SetConfiguration,
    RestorePreviousSignIn,
    SignIn,
    SignOut,
    Disconnect,
    AddScopes,
    RefreshTokensIfNeeded,
    PerformActionWithFreshTokens,
    SetNeedsTokenRefresh,
};

/// The operation's method name, e.g. "restorePreviousSignIn".
std::string_view operationName(Operation operation);

enum class CompletionThread {
    /// A later turn of the main queue.
    MainQueue,
    /// At once, inside the operation's call (or inside release() for a held one).
    AtOnce,
    /// A thread of the SDK's own, neither the main thread nor a worker of the pool.
    SDKThread,
};

/// What an operation completes with. Each operation reads only its own fields:
/// - restore, refresh-if-needed: `user`, `error`;
/// - interactive sign-in, add-scopes: a result made of `user` and `serverAuthCode` when `user` is
///   set (no result otherwise), `error`;
/// - the fresh-token action: `accessToken`, `idToken`, `error`;
/// - disconnect: `error`.
/// A user handed back without an error by restore, interactive sign-in or add-scopes becomes the
/// current user and the stored sign-in; a disconnect without an error signs out.
struct Outcome {
    std::shared_ptr<const GoogleUser> user = {};
    std::optional<std::string> serverAuthCode = {};
    std::optional<std::string> accessToken = {};
    std::optional<std::string> idToken = {};
    std::optional<foundation::NSError> error = {};
};

/// Which work of the main thread made a call.
enum class CallingTurn {
    /// A step of a task on the main actor: the call was made before the task suspended.
    MainActorStep,
    /// A turn of its own outside every task's step, such as a main-queue block.
    OwnTurn,
};

/// One call of an operation: what it was given and where it ran. Fields that an operation does not
/// take stay empty.
struct Call {
    Operation operation;
    /// Interactive sign-in, add-scopes.
    std::shared_ptr<uikit::ViewController> presenting = {};
    /// Interactive sign-in; absent when none was given.
    std::optional<std::string> loginHint = {};
    /// Interactive sign-in (its additional scopes, absent when none were given), add-scopes.
    std::optional<std::vector<std::string>> scopes = {};
    /// Interactive sign-in.
    std::optional<std::string> nonce = {};
    /// Add-scopes, refresh-if-needed: the user called on. Sign-out, disconnect: the current user
    /// when the call was made.
    std::shared_ptr<const GoogleUser> user = {};
    /// The fresh-token action, the needs-token-refresh mark: the state called on.
    std::shared_ptr<const AuthorizationState> authorizationState = {};
    /// The fresh-token action: whether the mark was set when it was called.
    bool tokenRefreshDue = false;

    // Filled in by the script.
    /// The call's place among all calls since the last reset, from 0.
    std::size_t id = 0;
    std::thread::id thread = {};
    CallingTurn turn = CallingTurn::OwnTurn;
    /// Its completion waits for release().
    bool held = false;
};

class OperationScript {
public:
    static OperationScript& shared();

    // For tests. Any thread.

    /// Scripts the outcome of the next call of `operation` that has none yet; outcomes are taken in
    /// the order scripted.
    void answer(Operation operation, Outcome outcome, CompletionThread thread = CompletionThread::MainQueue);
    /// Makes the next call of `operation` that has no outcome yet wait for release(), also where the
    /// SDK would answer on its own; taken in order with the scripted outcomes.
    void hold(Operation operation);
    /// Completes the held call `id` with `outcome`. Releasing a call that is not held is a fatal
    /// error, which stops before anything is completed.
    void release(std::size_t id, Outcome outcome, CompletionThread thread = CompletionThread::MainQueue);
    /// Every call since the last reset, in order.
    std::vector<Call> calls() const;
    std::vector<Call> callsOf(Operation operation) const;

    // For the SDK's operations.

    using Deliver = std::function<void(const Outcome&)>;
    /// Records a call that has no completion. Off the main thread, a fatal error: the caller stops
    /// here and does nothing.
    void record(Call call);
    /// Records the call and completes it through `deliver`, exactly once: with the next scripted
    /// outcome, else with `unscripted` on the main queue when given, else when released.
    void run(Call call, Deliver deliver, std::optional<Outcome> unscripted = std::nullopt);
    /// Forgets calls and scripted outcomes, and completes the held calls (see above).
    void reset();

private:
    /// A scripted outcome, or none for a call that is held.
    struct Step {
        std::optional<Outcome> outcome;
        CompletionThread thread;
    };

    OperationScript() = default;
    void enter(Call& call, std::unique_lock<std::mutex>& lock);
    static void deliverOn(CompletionThread thread, Deliver deliver, Outcome outcome);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<Operation, std::deque<Step>> scripted_;
    std::map<std::size_t, Deliver> held_;
};

} // namespace platform::signin
