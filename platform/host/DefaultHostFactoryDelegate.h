#pragma once

// The host factory's default delegate: it answers the host's two questions about where the
// bundle is and carries the build's dependency provider. The questions are virtual, so that a
// specialisation's own answers are used even when the default asks itself: by default
// sourceURLForBridge() answers bundleURL(), and bundleURL() answers none. The questions may be
// asked on any thread; the dependency provider is set and read on the main thread.

#include "platform/foundation/URL.h"
#include "platform/host/DependencyProvider.h"
#include "platform/host/HostBridge.h"

#include <memory>
#include <optional>

namespace platform::host {

class DefaultHostFactoryDelegate {
public:
    virtual ~DefaultHostFactoryDelegate() = default;

    /// Where the bundle is, asked by the host with the bridge that will load it.
    virtual std::optional<foundation::URL> sourceURLForBridge(const HostBridge& bridge) const;
    virtual std::optional<foundation::URL> bundleURL() const;

    std::shared_ptr<DependencyProvider> dependencyProvider() const { return dependencyProvider_; }
    void setDependencyProvider(std::shared_ptr<DependencyProvider> provider) {
        dependencyProvider_ = std::move(provider);
    }

private:
    std::shared_ptr<DependencyProvider> dependencyProvider_;
};

} // namespace platform::host
