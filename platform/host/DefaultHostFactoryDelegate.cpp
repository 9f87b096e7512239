/*
 * Default answers to the bundle question: the bridge's URL is not read, and bundleURL() answers
 * none unless a specialisation overrides it.
 */
#include "platform/host/DefaultHostFactoryDelegate.h"

namespace platform::host {

std::optional<foundation::URL> DefaultHostFactoryDelegate::sourceURLForBridge(const HostBridge&) const {
    return bundleURL();
}

std::optional<foundation::URL> DefaultHostFactoryDelegate::bundleURL() const { return std::nullopt; }

} // namespace platform::host
