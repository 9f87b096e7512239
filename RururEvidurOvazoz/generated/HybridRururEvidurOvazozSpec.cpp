// Generated from the interface declaration of the native object "RururEvidurOvazoz"; kept by hand here.

#include "RururEvidurOvazoz/generated/HybridRururEvidurOvazozSpec.h"

#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "platform/bridge/HybridMethod.h"

namespace marbletoft::rurur_evidur_ovazoz::generated {

// Fills the bridge's method table with the eleven methods under their JavaScript names. Each brace
// list gives the parameter names in the order the C++ method takes them, and is empty when the
// method takes none.
void HybridRururEvidurOvazozSpec::loadHybridMethods() {
    // The base class registers its entries first, and this object's entries are added after them.
    platform::bridge::HybridObject::loadHybridMethods();
    using Self = HybridRururEvidurOvazozSpec;
    registerHybridMethod("configure", platform::bridge::hybridMethod(*this, &Self::configure, {"params"}));
    registerHybridMethod("checkPlayServices", platform::bridge::hybridMethod(*this, &Self::checkPlayServices,
                                                                             {"showPlayServicesUpdateDialog"}));
    registerHybridMethod("signIn", platform::bridge::hybridMethod(*this, &Self::signIn, {}));
    registerHybridMethod("createAccount", platform::bridge::hybridMethod(*this, &Self::createAccount, {}));
    registerHybridMethod("presentExplicitSignIn",
                         platform::bridge::hybridMethod(*this, &Self::presentExplicitSignIn, {}));
    registerHybridMethod("requestScopes", platform::bridge::hybridMethod(*this, &Self::requestScopes, {"scopes"}));
    // Unlike the methods around it, getCurrentUser returns a Nullable record directly rather than
    // a promise, so it answers synchronously.
    registerHybridMethod("getCurrentUser", platform::bridge::hybridMethod(*this, &Self::getCurrentUser, {}));
    registerHybridMethod("getTokens", platform::bridge::hybridMethod(*this, &Self::getTokens, {}));
    registerHybridMethod("clearCachedAccessToken",
                         platform::bridge::hybridMethod(*this, &Self::clearCachedAccessToken, {"accessToken"}));
    // signOut and revokeAccess are the two methods whose implementation shown does not call
    // requireConfigured before making its promise.
    registerHybridMethod("signOut", platform::bridge::hybridMethod(*this, &Self::signOut, {}));
    registerHybridMethod("revokeAccess",
                         platform::bridge::hybridMethod(*this, &Self::revokeAccess, {"emailOrUniqueId"}));
}

} // namespace marbletoft::rurur_evidur_ovazoz::generated
