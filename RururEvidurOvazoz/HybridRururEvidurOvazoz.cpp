#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"

namespace marbletoft::rurur_evidur_ovazoz {

using platform::bridge::Promise;

HybridRururEvidurOvazoz::StoredConfiguration HybridRururEvidurOvazoz::storedConfiguration() const {
    std::lock_guard lock(mutex_);
    return stored_;
}

void HybridRururEvidurOvazoz::requireConfigured() const {
    std::lock_guard lock(mutex_);
    // A present web client identifier passes even when it is the empty text.
    if (!stored_.configured || !stored_.webClientId) throw GoogleSignInNativeError::notConfigured();
}

std::shared_ptr<HybridRururEvidurOvazoz> HybridRururEvidurOvazoz::holdSelf() {
    return std::static_pointer_cast<HybridRururEvidurOvazoz>(shared_from_this());
}

std::shared_ptr<Promise<void>> HybridRururEvidurOvazoz::checkPlayServices(std::optional<bool>) {
    // There are no Play services to check on this platform.
    return Promise<void>::resolved();
}

} // namespace marbletoft::rurur_evidur_ovazoz
