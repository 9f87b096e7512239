/*
 * Holds the named launch bundle in one process-wide instance behind a mutex; the scoped guard sets
 * it and clears it when destroyed.
 */
#include "platform/modules/UpdateComponent.h"

namespace platform::modules {

UpdateComponent& UpdateComponent::shared() {
    static UpdateComponent* component = new UpdateComponent; // asked from any thread until exit
    return *component;
}

std::optional<foundation::URL> UpdateComponent::launchBundleURL() const {
    std::lock_guard lock(mutex_);
    return launchBundleURL_;
}

void UpdateComponent::setLaunchBundleURL(std::optional<foundation::URL> bundle) {
    std::lock_guard lock(mutex_);
    launchBundleURL_ = std::move(bundle);
}

UpdateComponent::ScopedLaunchBundle::ScopedLaunchBundle(std::optional<foundation::URL> bundle) {
    shared().setLaunchBundleURL(std::move(bundle));
}

// Resets to none, not to what was named before, which is why guards do not nest.
UpdateComponent::ScopedLaunchBundle::~ScopedLaunchBundle() { shared().setLaunchBundleURL(std::nullopt); }

} // namespace platform::modules
