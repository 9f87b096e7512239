#pragma once

// HybridRururEvidurOvazoz is the native object "RururEvidurOvazoz": Google sign-in for the
// JavaScript side over the sign-in SDK's one shared instance. Every method is called on the
// JavaScript thread. The guarded promise methods throw notConfigured at once until a "configure"
// of this object has succeeded; promise methods return a pending promise at once and do their work
// in a task that hops to the main thread. Each object keeps its own stored configuration, written
// only by "configure" and safe to read from any thread. The tasks of the six guarded methods hold
// the object until they end, so it outlives the JavaScript side's last reference while they run;
// the tasks of "signOut" and "revokeAccess" never touch it.

#include "RururEvidurOvazoz/generated/HybridRururEvidurOvazozSpec.h"
#include "platform/signin/GoogleUser.h"
#include "platform/uikit/ViewController.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbletoft::rurur_evidur_ovazoz {

class HybridRururEvidurOvazoz : public generated::HybridRururEvidurOvazozSpec {
public:
    /// What "configure" stores; a new object holds the initial values.
    struct StoredConfiguration {
        bool configured = false;
        std::optional<std::string> webClientId = {};
        bool offlineAccess = false;
        std::optional<std::string> configuredNonce = {};
        std::vector<std::string> configuredScopes = {};
    };

    HybridRururEvidurOvazoz() = default;

    void configure(const generated::OneTapConfigureParams& params) override;
    std::shared_ptr<platform::bridge::Promise<void>>
    checkPlayServices(std::optional<bool> showPlayServicesUpdateDialog) override;
    std::shared_ptr<platform::bridge::Promise<generated::OneTapResponse>> signIn() override;
    std::shared_ptr<platform::bridge::Promise<generated::OneTapResponse>> createAccount() override;
    std::shared_ptr<platform::bridge::Promise<generated::OneTapResponse>> presentExplicitSignIn() override;
    std::shared_ptr<platform::bridge::Promise<generated::OneTapAuthorizationResult>>
    requestScopes(const std::vector<std::string>& scopes) override;
    platform::bridge::Nullable<generated::OneTapSuccessData> getCurrentUser() override;
    std::shared_ptr<platform::bridge::Promise<generated::GetTokensResponse>> getTokens() override;
    std::shared_ptr<platform::bridge::Promise<void>> clearCachedAccessToken(const std::string& accessToken) override;
    std::shared_ptr<platform::bridge::Promise<void>> signOut() override;
    std::shared_ptr<platform::bridge::Promise<void>> revokeAccess(const std::string& emailOrUniqueId) override;

    /// A consistent copy of the stored configuration. Any thread.
    StoredConfiguration storedConfiguration() const;

    /// The text under `key` in the bundle's "GoogleService-Info" property list, read anew each call;
    /// none when the file, the key or a text value is missing.
    static std::optional<std::string> readGoogleServiceInfo(std::string_view key);

    /// The records the JavaScript side receives for a user; every field is set. Any thread.
    static generated::OneTapSuccessData makeSuccessData(const platform::signin::GoogleUser& user,
                                                        std::optional<std::string> serverAuthCode);
    static generated::OneTapResponse makeSuccessResponse(const platform::signin::GoogleUser& user,
                                                         std::optional<std::string> serverAuthCode);

    /// The top-most presented controller of the focused window of the foreground window scene, with
    /// fallbacks; none when there is no window or it has no root controller. Main thread.
    static std::shared_ptr<platform::uikit::ViewController> findPresentingViewController();

    /// A fresh nonce: the SHA-256 of a new random UUID's text, as 64 lowercase hexadecimal digits.
    static std::string generateNonce();

private:
    /// The configured guard: throws notConfigured unless a "configure" of this object succeeded.
    void requireConfigured() const;
    /// A strong reference for a task to hold.
    std::shared_ptr<HybridRururEvidurOvazoz> holdSelf();

    template <typename Change>
    void updateStoredConfiguration(Change change) {
        std::lock_guard lock(mutex_);
        change(stored_);
    }

    mutable std::mutex mutex_;
    StoredConfiguration stored_;
};

} // namespace marbletoft::rurur_evidur_ovazoz
