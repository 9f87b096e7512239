// Generated from the interface declaration of the native object "RururEvidurOvazoz"; kept by hand here.

#pragma once

// Generated interface of the native object "RururEvidurOvazoz": the eleven methods in their
// declared order. A native class implements them; the bridge's generated wrapper converts each
// call's JavaScript arguments (refusing a wrong shape before the object is reached) and its
// result, and turns a thrown error into a JavaScript error.

#include "RururEvidurOvazoz/generated/RururEvidurOvazozRecords.h"
#include "platform/bridge/HybridObject.h"
#include "platform/bridge/Nullable.h"
#include "platform/bridge/Promise.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marbletoft::rurur_evidur_ovazoz::generated {

class HybridRururEvidurOvazozSpec : public platform::bridge::HybridObject {
public:
    static constexpr const char* kName = "RururEvidurOvazoz";

    HybridRururEvidurOvazozSpec() : platform::bridge::HybridObject(kName) {}

    virtual void configure(const OneTapConfigureParams& params) = 0;
    virtual std::shared_ptr<platform::bridge::Promise<void>>
    checkPlayServices(std::optional<bool> showPlayServicesUpdateDialog) = 0;
    virtual std::shared_ptr<platform::bridge::Promise<OneTapResponse>> signIn() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<OneTapResponse>> createAccount() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<OneTapResponse>> presentExplicitSignIn() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<OneTapAuthorizationResult>>
    requestScopes(const std::vector<std::string>& scopes) = 0;
    virtual platform::bridge::Nullable<OneTapSuccessData> getCurrentUser() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<GetTokensResponse>> getTokens() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<void>> clearCachedAccessToken(const std::string& accessToken) = 0;
    virtual std::shared_ptr<platform::bridge::Promise<void>> signOut() = 0;
    virtual std::shared_ptr<platform::bridge::Promise<void>> revokeAccess(const std::string& emailOrUniqueId) = 0;

protected:
    /// Registers the eleven methods, in order, with the bridge's method table.
    void loadHybridMethods() override;
};

} // namespace marbletoft::rurur_evidur_ovazoz::generated
