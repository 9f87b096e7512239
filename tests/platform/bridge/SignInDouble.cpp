/*
 * Implements the sign-in object behind the generated interface for the bridge tests. Every method
 * first appends its name and arguments to reached; the guarded ones then throw notConfigured until
 * configure has stored its record. Each guarded promise method starts a task that, on the main
 * actor, parks a continuation in the queue for its result type until the test takes it with next
 * and resumes it. The three interactive methods share responses. The flag check resolves at once,
 * getCurrentUser answers currentUser, and signOut and revokeAccess run without holding the object.
 */
#include "tests/platform/bridge/SignInDouble.h"

#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/concurrency/Executor.h"

namespace testing_support {

using platform::bridge::Promise;
using platform::concurrency::CheckedContinuation;
using platform::concurrency::onMainActor;
using platform::concurrency::Task;
using platform::concurrency::withCheckedContinuation;

namespace {
const bool registered = platform::bridge::HybridObjectRegistry::registerConstructor(
    kSignInDoubleName, [] { return std::make_shared<SignInDouble>(); });

/// On the main actor, waits until the test releases the continuation held in `held`.
template <class T>
Task<T> waitOnMainActor(std::string label, Held<T>& held) {
    co_await onMainActor();
    // The label names the continuation; the value the test resumes it with becomes the task's
    // result.
    co_return co_await withCheckedContinuation<T>(
        std::move(label), [&held](CheckedContinuation<T> continuation) { held.hold(std::move(continuation)); });
}
} // namespace

std::shared_ptr<SignInDouble> SignInDouble::self() {
    // Narrows the pointer from shared_from_this to this class, so tasks can reach its queues.
    return std::static_pointer_cast<SignInDouble>(shared_from_this());
}

void SignInDouble::guard() const {
    if (!configured) throw DoubleError("notConfigured");
}

void SignInDouble::configure(const Params& params) {
    reached.push_back("configure");
    // Rethrown before storing, so a failing configure leaves configured unchanged and the guarded
    // methods still throwing.
    if (configureFailure) std::rethrow_exception(configureFailure);
    configured = params;
}

SignInDouble::PromisePtr<void> SignInDouble::checkPlayServices(std::optional<bool> showPlayServicesUpdateDialog) {
    reached.push_back(std::string("checkPlayServices ") +
                      (showPlayServicesUpdateDialog ? (*showPlayServicesUpdateDialog ? "true" : "false") : "absent"));
    return Promise<void>::resolved();
}

SignInDouble::PromisePtr<SignInDouble::Response> SignInDouble::interactive(const char* method) {
    reached.push_back(method);
    guard();
    // method is one of the literals passed below, so the captured pointer stays valid while the
    // task waits; tasks queue in responses in the order they reach the main actor.
    return Promise<Response>::async([self = self(), method] { return waitOnMainActor(method, self->responses); });
}

SignInDouble::PromisePtr<SignInDouble::Response> SignInDouble::signIn() { return interactive("signIn"); }
SignInDouble::PromisePtr<SignInDouble::Response> SignInDouble::createAccount() { return interactive("createAccount"); }
SignInDouble::PromisePtr<SignInDouble::Response> SignInDouble::presentExplicitSignIn() {
    return interactive("presentExplicitSignIn");
}

SignInDouble::PromisePtr<SignInDouble::Authorization>
SignInDouble::requestScopes(const std::vector<std::string>& scopes) {
    std::string entry = "requestScopes";
    for (const std::string& scope : scopes) entry += " " + scope;
    reached.push_back(entry);
    guard();
    return Promise<Authorization>::async(
        [self = self()] { return waitOnMainActor("requestScopes", self->authorizations); });
}

platform::bridge::Nullable<SignInDouble::SuccessData> SignInDouble::getCurrentUser() {
    reached.push_back("getCurrentUser");
    return currentUser;
}

SignInDouble::PromisePtr<SignInDouble::Tokens> SignInDouble::getTokens() {
    reached.push_back("getTokens");
    guard();
    return Promise<Tokens>::async([self = self()] { return waitOnMainActor("getTokens", self->tokens); });
}

SignInDouble::PromisePtr<void> SignInDouble::clearCachedAccessToken(const std::string& accessToken) {
    reached.push_back("clearCachedAccessToken " + accessToken);
    guard();
    return Promise<void>::async(
        [self = self()] { return waitOnMainActor("clearCachedAccessToken", self->clearedTokens); });
}

// The two unguarded tasks hold nothing of the object.
SignInDouble::PromisePtr<void> SignInDouble::signOut() {
    reached.push_back("signOut");
    return Promise<void>::async([]() -> Task<> { co_await onMainActor(); });
}

SignInDouble::PromisePtr<void> SignInDouble::revokeAccess(const std::string& emailOrUniqueId) {
    reached.push_back("revokeAccess " + emailOrUniqueId);
    return Promise<void>::async([emailOrUniqueId]() -> Task<> {
        co_await onMainActor();
        // An empty id rejects the promise with the thrown error; any other id resolves it.
        if (emailOrUniqueId.empty()) throw DoubleError("signInRequired(\"no user\")");
    });
}

} // namespace testing_support
