#include "platform/foundation/PropertyList.h"

#include "platform/foundation/detail/PropertyListScreening.h"
#include "platform/foundation/detail/PropertyListTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace platform::foundation::PropertyList {
namespace {

/// A file descriptor, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

std::optional<Dictionary> dictionaryFromBytes(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > maximumSize) return std::nullopt;
    constexpr detail::PropertyListLimits limits{.maximumDepth = maximumDepth, .maximumValues = maximumUnfoldedValues};
    if (!detail::isSafeToParse(bytes, limits)) return std::nullopt;
    return detail::readTree(bytes, limits);
}

std::optional<Dictionary> dictionaryWithContentsOfFile(const std::filesystem::path& path) {
    // Opened without blocking, so that a FIFO or a device never holds the reader up; only a
    // regular file is read, anything else reads as no file.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.descriptor() < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Read at most one byte past the limit, so that an oversized file is refused without reading all
    // of it. The buffer starts at the file's size, not the limit, and grows only if the file does.
    constexpr std::size_t readLimit = maximumSize + 1;
    std::string bytes(std::min(static_cast<std::size_t>(status.st_size) + 1, readLimit), '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (bytes.size() == readLimit) break;
            bytes.resize(std::min(bytes.size() * 2, readLimit));
        }
        const ssize_t count = ::read(file.descriptor(), bytes.data() + length, bytes.size() - length);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        length += static_cast<std::size_t>(count);
    }
    bytes.resize(length);
    return dictionaryFromBytes(bytes);
}

} // namespace platform::foundation::PropertyList
