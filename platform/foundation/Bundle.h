#pragma once

// A bundle: a folder of resources with the application's property list (Info.plist) at its top.
// The main bundle is the folder named after the executable with ".app" added, beside the
// executable (build/plain/Marbletoft.app for build/plain/Marbletoft), found from the executable's
// own location so that the application runs from any working directory. A bundle is immutable
// and every method is safe from any thread; ScopedMainBundleOverride lets a test point main() at
// a folder of its own while the guard lives.

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::foundation {

/// For tests: Bundle::main() answers a bundle of `folder` while the guard lives. Guards do not
/// nest, and a reference from main() taken meanwhile must not outlive the guard.
class ScopedMainBundleOverride {
public:
    explicit ScopedMainBundleOverride(std::filesystem::path folder);
    ~ScopedMainBundleOverride();
    ScopedMainBundleOverride(const ScopedMainBundleOverride&) = delete;
    ScopedMainBundleOverride& operator=(const ScopedMainBundleOverride&) = delete;
};

class Bundle {
public:
    using ScopedMainBundleOverride = foundation::ScopedMainBundleOverride;

    static Bundle& main();
    explicit Bundle(std::filesystem::path folder);

    const std::filesystem::path& bundlePath() const { return folder_; }

    /// The path of the resource `name`.`type` (just `name` when `type` is empty), when the bundle
    /// holds it. A name or type that would reach outside the bundle finds nothing.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;
    std::optional<URL> URLForResource(std::string_view name, std::string_view extension) const;

    /// The bundle's Info.plist, read afresh on each call; none when it is missing or unreadable.
    std::optional<Dictionary> infoDictionary() const;
    /// One entry of the Info.plist.
    std::optional<Value> objectForInfoDictionaryKey(std::string_view key) const;

private:
    std::filesystem::path folder_;
};

} // namespace platform::foundation
