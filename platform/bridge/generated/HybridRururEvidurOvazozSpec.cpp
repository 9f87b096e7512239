/*
 * Fills the bridge's method table for the native object "RururEvidurOvazoz". Each of the eleven
 * interface methods is bound to this instance under its JavaScript name, together with the names
 * of its parameters.
 */
#include "platform/bridge/generated/HybridRururEvidurOvazozSpec.h"

#include "platform/bridge/HybridMethod.h"
#include "platform/bridge/generated/RururEvidurOvazozConversions.h"

namespace platform::bridge::generated {

void HybridRururEvidurOvazozSpec::loadHybridMethods() {
    // The base class registers its own entries first, and these eleven follow.
    HybridObject::loadHybridMethods();
    using Self = HybridRururEvidurOvazozSpec;
    // The braced list after each member pointer names the method's parameters in order, one name
    // per argument. A method with no arguments, such as signIn, gets an empty list.
    registerHybridMethod("configure", hybridMethod(*this, &Self::configure, {"params"}));
    registerHybridMethod("checkPlayServices",
                         hybridMethod(*this, &Self::checkPlayServices, {"showPlayServicesUpdateDialog"}));
    registerHybridMethod("signIn", hybridMethod(*this, &Self::signIn, {}));
    registerHybridMethod("createAccount", hybridMethod(*this, &Self::createAccount, {}));
    registerHybridMethod("presentExplicitSignIn", hybridMethod(*this, &Self::presentExplicitSignIn, {}));
    registerHybridMethod("requestScopes", hybridMethod(*this, &Self::requestScopes, {"scopes"}));
    registerHybridMethod("getCurrentUser", hybridMethod(*this, &Self::getCurrentUser, {}));
    registerHybridMethod("getTokens", hybridMethod(*this, &Self::getTokens, {}));
    registerHybridMethod("clearCachedAccessToken",
                         hybridMethod(*this, &Self::clearCachedAccessToken, {"accessToken"}));
    registerHybridMethod("signOut", hybridMethod(*this, &Self::signOut, {}));
    registerHybridMethod("revokeAccess", hybridMethod(*this, &Self::revokeAccess, {"emailOrUniqueId"}));
}

} // namespace platform::bridge::generated
