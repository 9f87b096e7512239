// Any bytes as the bundle's "GoogleService-Info.plist": what "configure" reads from it is a text
// or none, never a crash, a hang or unbounded memory (libFuzzer's -timeout and -rss_limit_mb
// catch the last two). And the file read agrees with the same bytes read from memory: the text
// under each key is the dictionary's text there, none when the bytes are no dictionary or the
// value is missing or no text.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "tests/harness/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::foundation::PropertyList::dictionaryFromBytes;

/// The bundle that configure reads from, for the whole run: one folder, its one file rewritten for
/// each input.
struct FuzzedBundle {
    testing_support::TemporaryFolder folder;
    platform::foundation::ScopedMainBundleOverride mainBundle{folder.path()};
};

std::optional<std::string> textInMemory(std::string_view bytes, std::string_view key) {
    const auto dictionary = dictionaryFromBytes(bytes);
    if (!dictionary) return std::nullopt;
    const auto* value = dictionary->get(key);
    return value ? value->asText() : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzedBundle bundle;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A new file each time: truncating one in place costs a flush to disk on some file systems.
    std::filesystem::remove(bundle.folder.path() / "GoogleService-Info.plist");
    bundle.folder.write("GoogleService-Info.plist", bytes);

    for (const std::string_view key : {"WEB_CLIENT_ID", "CLIENT_ID"}) {
        const std::optional<std::string> read = HybridRururEvidurOvazoz::readGoogleServiceInfo(key);
        fuzzing::require(read == textInMemory(bytes, key), "the file read agrees with the read from memory");
    }
    return 0;
}
