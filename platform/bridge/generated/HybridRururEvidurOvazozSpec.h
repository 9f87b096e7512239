#pragma once

// Generated interface of the native object "RururEvidurOvazoz": the eleven methods in their
// declared order. A native class implements them; the bridge's generated wrapper converts each
// call's JavaScript arguments (refusing a wrong shape before the object is reached) and its
// result, and turns a thrown error into a JavaScript error.

#include "platform/bridge/HybridObject.h"
#include "platform/bridge/Promise.h"
#include "platform/bridge/generated/RururEvidurOvazozRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::bridge::generated {

class HybridRururEvidurOvazozSpec : public HybridObject {
public:
    static constexpr const char* kName = "RururEvidurOvazoz";

    HybridRururEvidurOvazozSpec() : HybridObject(kName) {}

    virtual void configure(const OneTapConfigureParams& params) = 0;
    virtual std::shared_ptr<Promise<void>> checkPlayServices(std::optional<bool> showPlayServicesUpdateDialog) = 0;
    virtual std::shared_ptr<Promise<OneTapResponse>> signIn() = 0;
    virtual std::shared_ptr<Promise<OneTapResponse>> createAccount() = 0;
    virtual std::shared_ptr<Promise<OneTapResponse>> presentExplicitSignIn() = 0;
    virtual std::shared_ptr<Promise<OneTapAuthorizationResult>> requestScopes(const std::vector<std::string>& scopes) = 0;
    virtual Nullable<OneTapSuccessData> getCurrentUser() = 0;
    virtual std::shared_ptr<Promise<GetTokensResponse>> getTokens() = 0;
    virtual std::shared_ptr<Promise<void>> clearCachedAccessToken(const std::string& accessToken) = 0;
    virtual std::shared_ptr<Promise<void>> signOut() = 0;
    virtual std::shared_ptr<Promise<void>> revokeAccess(const std::string& emailOrUniqueId) = 0;

protected:
    /// Registers the eleven methods, in order, with the bridge's method table.
    void loadHybridMethods() override;
};

} // namespace platform::bridge::generated
