#pragma once

// The over-the-air update component, as the build-generated module list hands it to the host
// factory: it names the downloaded bundle to run, when there is one, and the factory asks it
// before its delegate. This build downloads no updates, so it names none unless a test has it
// name a bundle (or none) for as long as a ScopedLaunchBundle lives. Safe from any thread.

#include "platform/foundation/URL.h"

#include <mutex>
#include <optional>

namespace platform::modules {

class UpdateComponent {
public:
    static UpdateComponent& shared();

    /// The bundle an update provides, or none.
    std::optional<foundation::URL> launchBundleURL() const;

    /// For tests: the component names `bundle` while the guard lives. Guards do not nest.
    class ScopedLaunchBundle {
    public:
        explicit ScopedLaunchBundle(std::optional<foundation::URL> bundle);
        ~ScopedLaunchBundle();
        ScopedLaunchBundle(const ScopedLaunchBundle&) = delete;
        ScopedLaunchBundle& operator=(const ScopedLaunchBundle&) = delete;
    };

private:
    UpdateComponent() = default;
    void setLaunchBundleURL(std::optional<foundation::URL> bundle);

    mutable std::mutex mutex_;
    std::optional<foundation::URL> launchBundleURL_;
};

} // namespace platform::modules
