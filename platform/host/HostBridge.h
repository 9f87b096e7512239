#pragma once

// The bridge the JavaScript host loads a bundle through. It may already carry the URL of the
// bundle to load (a host started for a given bundle does); asked where the bundle is, the host's
// factory delegate answers with that URL first. Immutable; safe to share between threads.

#include "platform/foundation/URL.h"

#include <optional>

namespace platform::host {

class HostBridge {
public:
    explicit HostBridge(std::optional<foundation::URL> bundleURL) : bundleURL_(std::move(bundleURL)) {}
    const std::optional<foundation::URL>& bundleURL() const { return bundleURL_; }

private:
    std::optional<foundation::URL> bundleURL_;
};

} // namespace platform::host
