/*
 * Holds the shared instance: one mutex guards its configuration, current user, stored sign-in and
 * read counts. Each operation first goes through OperationScript, which records it and, for those
 * with a completion, decides when that completion runs. Completions change the instance through
 * signedIn() or signedOut() before calling the caller's completion, so the caller already sees the
 * new current user. The test hooks read and overwrite the same fields under the same lock.
 */
#include "platform/signin/SignIn.h"

#include "platform/dispatch/MainThread.h"
#include "platform/signin/OperationScript.h"
#include "platform/signin/SignInError.h"

namespace platform::signin {

SignIn& SignIn::sharedInstance() {
    static SignIn* instance = new SignIn; // never destroyed: other threads may reach it until exit
    return *instance;
}

std::optional<Configuration> SignIn::configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void SignIn::setConfiguration(Configuration configuration) {
    // Recording comes first, so a call off the main thread stops at the fatal error before the
    // configuration changes.
    OperationScript::shared().record({.operation = Operation::SetConfiguration});
    std::lock_guard lock(mutex_);
    configuration_ = std::move(configuration);
}

std::shared_ptr<const GoogleUser> SignIn::currentUser() const {
    // Checked before taking the lock; reads_ is mutable so that a const read can still count
    // itself.
    const bool onMainThread = dispatch::isMainThread();
    std::lock_guard lock(mutex_);
    // Two reads on the main thread and one on a worker leave {2, 1}.
    ++(onMainThread ? reads_.onMainThread : reads_.elsewhere);
    return currentUser_;
}

void SignIn::restorePreviousSignIn(UserCompletion completion) {
    std::shared_ptr<const GoogleUser> stored;
    {
        std::lock_guard lock(mutex_);
        // The stored sign-in is read at call time; changing it before the completion runs does not
        // change the unscripted answer.
        stored = storedSignIn_;
    }
    // Used only when nothing is scripted or held for this call.
    Outcome onItsOwn = stored ? Outcome{.user = stored}
                              : Outcome{.error = makeSignInError(SignInErrorCode::HasNoStoredSignIn,
                                                                 "There is no stored sign-in to restore.")};
    OperationScript::shared().run(
        {.operation = Operation::RestorePreviousSignIn},
        [completion = std::move(completion)](const Outcome& outcome) {
            // Reached through sharedInstance() rather than a captured this, so the block captures
            // nothing but the completion.
            sharedInstance().signedIn(outcome);
            completion(outcome.user, outcome.error);
        },
        std::move(onItsOwn));
}

void SignIn::signIn(std::shared_ptr<uikit::ViewController> presenting, std::optional<std::string> loginHint,
                    std::optional<std::vector<std::string>> additionalScopes, std::string nonce,
                    SignInCompletion completion) {
    OperationScript::shared().run({.operation = Operation::SignIn,
                                   .presenting = std::move(presenting),
                                   .loginHint = std::move(loginHint),
                                   .scopes = std::move(additionalScopes),
                                   .nonce = std::move(nonce)},
                                  finishingSignIn(std::move(completion)));
}

void SignIn::signOut() {
    // userNow() records the current user without counting a read, so the read counts reflect only
    // currentUser() callers; having no completion, sign-out clears the state before returning.
    OperationScript::shared().record({.operation = Operation::SignOut, .user = userNow()});
    signedOut();
}

void SignIn::disconnect(DisconnectCompletion completion) {
    OperationScript::shared().run({.operation = Operation::Disconnect, .user = userNow()},
                                  [completion = std::move(completion)](const Outcome& outcome) {
                                      // Only a disconnect without an error clears the state; with
                                      // an error the user stays signed in.
                                      if (!outcome.error) sharedInstance().signedOut();
                                      completion(outcome.error);
                                  });
}

void SignIn::setCurrentUserForTesting(std::shared_ptr<const GoogleUser> user) {
    std::lock_guard lock(mutex_);
    currentUser_ = std::move(user);
}

void SignIn::setStoredSignInForTesting(std::shared_ptr<const GoogleUser> user) {
    std::lock_guard lock(mutex_);
    storedSignIn_ = std::move(user);
}

std::shared_ptr<const GoogleUser> SignIn::storedSignInForTesting() const {
    std::lock_guard lock(mutex_);
    return storedSignIn_;
}

SignIn::CurrentUserReads SignIn::currentUserReadsForTesting() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

std::optional<std::thread::id> SignIn::configurationThreadForTesting() const {
    const auto calls = OperationScript::shared().callsOf(Operation::SetConfiguration);
    if (calls.empty()) return std::nullopt;
    // The last recorded setConfiguration call gives the thread.
    return calls.back().thread;
}

std::vector<std::string> SignIn::operationsForTesting() const {
    std::vector<std::string> names;
    for (const Call& call : OperationScript::shared().calls()) names.emplace_back(operationName(call.operation));
    return names;
}

// The instance's own state is cleared first and the lock released before the script reset delivers
// held completions; those carry an error, so signedIn() and the disconnect block change nothing
// and the cleared state stays cleared.
void SignIn::resetForTesting() {
    {
        std::lock_guard lock(mutex_);
        configuration_.reset();
        currentUser_.reset();
        storedSignIn_.reset();
        reads_ = {};
    }
    OperationScript::shared().reset();
}

std::shared_ptr<const GoogleUser> SignIn::userNow() const {
    std::lock_guard lock(mutex_);
    return currentUser_;
}

void SignIn::signedIn(const Outcome& outcome) {
    // An outcome with both a user and an error changes nothing.
    if (outcome.error || !outcome.user) return;
    std::lock_guard lock(mutex_);
    currentUser_ = outcome.user;
    storedSignIn_ = outcome.user;
}

// Static, so it works through sharedInstance(); GoogleUser reaches it as a friend.
std::function<void(const Outcome&)> SignIn::finishingSignIn(SignInCompletion completion) {
    return [completion = std::move(completion)](const Outcome& outcome) {
        sharedInstance().signedIn(outcome);
        std::shared_ptr<const SignInResult> result;
        // No user means no result, even when a server auth code is set.
        if (outcome.user) result = std::make_shared<const SignInResult>(outcome.user, outcome.serverAuthCode);
        completion(std::move(result), outcome.error);
    };
}

void SignIn::signedOut() {
    std::lock_guard lock(mutex_);
    // Both are cleared under one lock, so no reader sees one without the other.
    currentUser_.reset();
    storedSignIn_.reset();
}

} // namespace platform::signin
