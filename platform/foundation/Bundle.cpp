/*
 * Finds a bundle's resources by joining a checked file name to the bundle folder and testing that
 * the path exists. Info.plist lookups take the same route and are parsed by PropertyList on every
 * call. main() answers the bundle installed by ScopedMainBundleOverride when one is set, and
 * otherwise a bundle found once, beside the executable, through /proc/self/exe.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/PropertyList.h"

#include <atomic>
#include <memory>
#include <system_error>

namespace platform::foundation {
namespace {

// Owned by the live guard; each exchange hands back the bundle it replaced, for deletion.
std::atomic<Bundle*> mainOverride{nullptr};

std::filesystem::path folderBesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the folder is empty and pathForResource() then finds nothing.
    if (error) return {};
    // For /opt/app/bin/Game this gives /opt/app/bin/Game.app.
    return executable.parent_path() / (executable.filename().string() + ".app");
}

/// A resource name is a single path component: no separator, not "." or "..".
bool isPlainComponent(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos && name != "." &&
           name != "..";
}

} // namespace

ScopedMainBundleOverride::ScopedMainBundleOverride(std::filesystem::path folder) {
    delete mainOverride.exchange(new Bundle(std::move(folder)), std::memory_order_acq_rel);
}

ScopedMainBundleOverride::~ScopedMainBundleOverride() {
    delete mainOverride.exchange(nullptr, std::memory_order_acq_rel);
}

Bundle& Bundle::main() {
    if (Bundle* override = mainOverride.load(std::memory_order_acquire)) return *override;
    static Bundle bundle(folderBesideExecutable());
    return bundle;
}

Bundle::Bundle(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    // An empty name finds nothing, but an empty type is allowed: name "Info" with type "" looks up
    // the file Info.
    if (name.empty() || folder_.empty() || !isPlainComponent(name) || !isPlainComponent(type)) return std::nullopt;
    std::string fileName(name);
    if (!type.empty()) fileName.append(".").append(type);
    std::filesystem::path path = folder_ / fileName;
    std::error_code error;
    // An error from exists() counts as absence.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return path;
}

std::optional<URL> Bundle::URLForResource(std::string_view name, std::string_view extension) const {
    std::optional<std::filesystem::path> path = pathForResource(name, extension);
    if (!path) return std::nullopt;
    return URL::fileURLWithPath(*path);
}

std::optional<Dictionary> Bundle::infoDictionary() const {
    std::optional<std::filesystem::path> path = pathForResource("Info", "plist");
    if (!path) return std::nullopt;
    return PropertyList::dictionaryWithContentsOfFile(*path);
}

std::optional<Value> Bundle::objectForInfoDictionaryKey(std::string_view key) const {
    std::optional<Dictionary> info = infoDictionary();
    const Value* value = info ? info->get(key) : nullptr;
    if (!value) return std::nullopt;
    return *value;
}

} // namespace platform::foundation
