// A fresh nonce for a sign-in request that was configured without one.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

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

} // namespace marbletoft::rurur_evidur_ovazoz
