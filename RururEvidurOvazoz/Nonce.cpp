// The nonce of a sign-in request: the configured one, or a fresh one when none was configured.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/SharedFlowSteps.h"
#include "platform/crypto/Sha256.h"
#include "platform/foundation/UUID.h"

#include <cstdio>

namespace marbletoft::rurur_evidur_ovazoz {

std::string HybridRururEvidurOvazoz::generateNonce() {
    const auto digest = platform::crypto::sha256(platform::foundation::UUID().uuidString());
    std::string nonce;
    nonce.reserve(digest.size() * 2);
    for (const auto byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(byte));
        nonce += pair;
    }
    return nonce;
}

std::string nonceForRequest(const std::optional<std::string>& configuredNonce) {
    // An empty configured nonce counts as none: every request then carries a fresh one.
    if (configuredNonce && !configuredNonce->empty()) return *configuredNonce;
    return HybridRururEvidurOvazoz::generateNonce();
}

} // namespace marbletoft::rurur_evidur_ovazoz
