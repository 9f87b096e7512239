#pragma once

// A stand-in for the sign-in object behind the generated interface, small enough to show what the
// bridge does: "configure" stores its record (or throws what the test asks), the guarded promise
// methods throw "notConfigured" before any configure, and each promise task holds the object and
// waits, on the main actor, for the test to release its outcome. Registered as
// "RururEvidurOvazozDouble"; its interface name stays "RururEvidurOvazoz".

#include "RururEvidurOvazoz/generated/HybridRururEvidurOvazozSpec.h"
#include "platform/concurrency/CheckedContinuation.h"
#include "platform/foundation/Error.h"
#include "tests/harness/Harness.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kSignInDoubleName = "RururEvidurOvazozDouble";

/// An error with a description that differs from its localized description.
class DoubleError : public platform::foundation::Error {
public:
    explicit DoubleError(std::string text) : text_(std::move(text)) {}
    std::string description() const override { return text_; }
    std::string localizedDescription() const override { return "Localized: " + text_; }

private:
    std::string text_;
};

/// Continuations that the double's tasks wait on until the test releases them.
template <class T>
class Held {
public:
    void hold(platform::concurrency::CheckedContinuation<T> continuation) {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(continuation));
    }
    /// Pumps the main run loop until a task waits, then hands out its continuation.
    platform::concurrency::CheckedContinuation<T> next() {
        harness::pumpUntil([&] { return count() > 0; }, "a task to wait");
        std::lock_guard lock(mutex_);
        auto continuation = std::move(waiting_.front());
        waiting_.pop_front();
        return continuation;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<platform::concurrency::CheckedContinuation<T>> waiting_;
};

class SignInDouble : public marbletoft::rurur_evidur_ovazoz::generated::HybridRururEvidurOvazozSpec {
public:
    using Params = marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams;
    using Response = marbletoft::rurur_evidur_ovazoz::generated::OneTapResponse;
    using Authorization = marbletoft::rurur_evidur_ovazoz::generated::OneTapAuthorizationResult;
    using Tokens = marbletoft::rurur_evidur_ovazoz::generated::GetTokensResponse;
    using SuccessData = marbletoft::rurur_evidur_ovazoz::generated::OneTapSuccessData;
    template <class T>
    using PromisePtr = std::shared_ptr<platform::bridge::Promise<T>>;

    // Set by the test before the call that uses them; read on the JavaScript thread.
    std::exception_ptr configureFailure;
    platform::bridge::Nullable<SuccessData> currentUser = nullptr;

    Held<Response> responses;
    Held<Authorization> authorizations;
    Held<Tokens> tokens;
    Held<void> clearedTokens;

    /// The methods that were reached, with their arguments, in order. Written on the JavaScript
    /// thread; read by the test after its call has returned.
    std::vector<std::string> reached;
    std::optional<Params> configured;

    void configure(const Params& params) override;
    PromisePtr<void> checkPlayServices(std::optional<bool> showPlayServicesUpdateDialog) override;
    PromisePtr<Response> signIn() override;
    PromisePtr<Response> createAccount() override;
    PromisePtr<Response> presentExplicitSignIn() override;
    PromisePtr<Authorization> requestScopes(const std::vector<std::string>& scopes) override;
    platform::bridge::Nullable<SuccessData> getCurrentUser() override;
    PromisePtr<Tokens> getTokens() override;
    PromisePtr<void> clearCachedAccessToken(const std::string& accessToken) override;
    PromisePtr<void> signOut() override;
    PromisePtr<void> revokeAccess(const std::string& emailOrUniqueId) override;

private:
    void guard() const;
    std::shared_ptr<SignInDouble> self();
    PromisePtr<Response> interactive(const char* method);
};

} // namespace testing_support
