#pragma once

// The sign-in SDK's one shared instance: its configuration, its current user, its stored sign-in
// (what restore rebuilds on a later run) and its operations. The operations are main-thread only:
// a call from another thread is a fatal error, which stops it before it does anything.
// configuration() and currentUser() may be read from any thread and always answer a whole value,
// never one half-written. The instance lives until the process exits.
//
// What the operations complete with is scripted by tests through OperationScript (see there for
// holding a completion and releasing it later, and for what each call records). Each completion
// comes exactly once. Restore, when nothing is scripted or held for it, answers on its own on the
// main queue: the stored sign-in, or an error with SignInErrorCode::HasNoStoredSignIn when there is
// none.
// A user handed back without an error by restore or interactive sign-in becomes the current user
// and the stored sign-in when the completion is called.

#include "platform/foundation/NSError.h"
#include "platform/signin/Configuration.h"
#include "platform/signin/GoogleUser.h"
#include "platform/signin/SignInResult.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::uikit {
class ViewController;
}

namespace platform::signin {

struct Outcome;

/// Called with an error or none.
using DisconnectCompletion = std::function<void(std::optional<foundation::NSError> error)>;

class SignIn {
public:
    static SignIn& sharedInstance();

    /// The configuration that every later operation uses, or none before one is set. Any thread.
    std::optional<Configuration> configuration() const;
    /// Replaces the configuration as a whole. Main thread.
    void setConfiguration(Configuration configuration);

    /// The signed-in user, or none. Any thread.
    std::shared_ptr<const GoogleUser> currentUser() const;

    /// Rebuilds the signed-in user from the stored sign-in, without showing anything. The
    /// completion comes on whatever thread the SDK chooses. Main thread.
    void restorePreviousSignIn(UserCompletion completion);
    /// Presents the sign-in screen over `presenting`. The completion comes on the main queue. Main
    /// thread.
    void signIn(std::shared_ptr<uikit::ViewController> presenting, std::optional<std::string> loginHint,
                std::optional<std::vector<std::string>> additionalScopes, std::string nonce,
                SignInCompletion completion);
    /// Forgets the user: no current user and no stored sign-in once it returns. Main thread.
    void signOut();
    /// Revokes the current user's grant and, when that succeeds, signs out; with an error the user
    /// stays signed in. The completion comes on whatever thread the SDK chooses. Main thread.
    void disconnect(DisconnectCompletion completion);

    // For tests. Any thread.
    void setCurrentUserForTesting(std::shared_ptr<const GoogleUser> user);
    void setStoredSignInForTesting(std::shared_ptr<const GoogleUser> user);
    std::shared_ptr<const GoogleUser> storedSignInForTesting() const;
    /// How often currentUser() was read since the last reset, on the main thread and elsewhere. A
    /// test that pumps the main run loop until a read on the main thread has happened can act
    /// between that turn and the next (change the current user, release a held completion).
    struct CurrentUserReads {
        std::size_t onMainThread = 0;
        std::size_t elsewhere = 0;
    };
    CurrentUserReads currentUserReadsForTesting() const;
    /// The thread on which the configuration was last set since the last reset, or none.
    std::optional<std::thread::id> configurationThreadForTesting() const;
    /// The names of the SDK operations called since the last reset, in order, e.g. "setConfiguration".
    std::vector<std::string> operationsForTesting() const;
    /// Back to a fresh process: no configuration, nobody signed in, nothing stored, and the
    /// operation script reset (OperationScript::reset(): held completions are completed with an
    /// error). Main thread.
    void resetForTesting();

private:
    friend class GoogleUser;

    SignIn() = default;
    /// The current user, read without counting the read.
    std::shared_ptr<const GoogleUser> userNow() const;
    /// Makes the user that `outcome` hands back without an error the current user and the stored
    /// sign-in; any other outcome changes nothing.
    void signedIn(const Outcome& outcome);
    /// The completion of an interactive sign-in or an add-scopes: signs in as above, then hands
    /// `completion` the result (made of the user and the server auth code, when there is a user)
    /// and the error.
    static std::function<void(const Outcome&)> finishingSignIn(SignInCompletion completion);
    void signedOut();

    mutable std::mutex mutex_;
    std::optional<Configuration> configuration_;
    std::shared_ptr<const GoogleUser> currentUser_;
    std::shared_ptr<const GoogleUser> storedSignIn_;
    mutable CurrentUserReads reads_;
};

} // namespace platform::signin
