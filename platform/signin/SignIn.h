#pragma once

// The sign-in SDK's one shared instance: its configuration and its current user. The SDK's own
// operations (setting the configuration, changing the current user) happen on the main thread;
// configuration() and currentUser() may be read from any thread and always answer a whole value,
// never one half-written. The instance lives until the process exits.
//
// Tests script it: they say who is signed in, and read back the configuration it was given, the
// thread on which that happened and the SDK operations called, in order.

#include "platform/signin/Configuration.h"
#include "platform/signin/GoogleUser.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::signin {

class SignIn {
public:
    static SignIn& sharedInstance();

    /// The configuration that every later operation uses, or none before one is set. Any thread.
    std::optional<Configuration> configuration() const;
    /// Replaces the configuration as a whole. Main thread.
    void setConfiguration(Configuration configuration);

    /// The signed-in user, or none. Any thread.
    std::shared_ptr<const GoogleUser> currentUser() const;

    // For tests.
    void setCurrentUserForTesting(std::shared_ptr<const GoogleUser> user);
    /// The thread on which the configuration was last set, or none when it never was.
    std::optional<std::thread::id> configurationThreadForTesting() const;
    /// The names of the SDK operations called since the last reset, in order, e.g. "setConfiguration".
    std::vector<std::string> operationsForTesting() const;
    /// Back to a fresh process: no configuration, nobody signed in, no operations recorded.
    void resetForTesting();

private:
    SignIn() = default;

    mutable std::mutex mutex_;
    std::optional<Configuration> configuration_;
    std::optional<std::thread::id> configurationThread_;
    std::shared_ptr<const GoogleUser> currentUser_;
    std::vector<std::string> operations_;
};

} // namespace platform::signin
