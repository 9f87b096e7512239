#include "platform/foundation/PropertyList.h"

#include "platform/foundation/detail/PropertyListScreening.h"

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::foundation::PropertyList {
namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using OwnedPlist = std::unique_ptr<void, PlistFree>;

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

struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
using OwnedText = std::unique_ptr<char, MallocFree>;

// The screening bounds the nesting before the parser sees a list, so the conversion may recurse.
std::optional<Value> convert(plist_t node);

std::optional<Dictionary> convertDictionary(plist_t node) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    const std::unique_ptr<void, MallocFree> ownedIterator(iterator);
    Dictionary dictionary;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        const OwnedText ownedKey(key);
        if (!item) return dictionary;
        if (!key) return std::nullopt;
        std::optional<Value> value = convert(item);
        if (!value) return std::nullopt;
        dictionary.set(key, std::move(*value));
    }
}

std::optional<Value> convertArray(plist_t node) {
    Array array;
    const std::uint32_t count = plist_array_get_size(node);
    array.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<Value> value = convert(plist_array_get_item(node, i));
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
    }
    return Value::array(std::move(array));
}

std::optional<Value> convertText(plist_t node) {
    char* text = nullptr;
    if (plist_get_node_type(node) == PLIST_KEY)
        plist_get_key_val(node, &text);
    else
        plist_get_string_val(node, &text);
    const OwnedText owned(text);
    if (!text) return std::nullopt;
    return Value::text(text);
}

std::optional<Value> convert(plist_t node) {
    if (!node) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return Value::boolean(value != 0);
    }
    case PLIST_UINT: {
        // The library keeps negative integers as their two's-complement bits.
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return Value::integer(static_cast<std::int64_t>(value));
    }
    case PLIST_UID: {
        std::uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return Value::integer(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return Value::real(value);
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return Value::real(seconds + microseconds / 1e6);
    }
    case PLIST_STRING:
    case PLIST_KEY: return convertText(node);
    case PLIST_DATA: {
        char* bytes = nullptr;
        std::uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const OwnedText owned(bytes);
        if (!bytes && length != 0) return std::nullopt;
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        return Value::data(Data(begin, begin + length));
    }
    case PLIST_ARRAY: return convertArray(node);
    case PLIST_DICT: {
        std::optional<Dictionary> dictionary = convertDictionary(node);
        if (!dictionary) return std::nullopt;
        return Value::dictionary(std::move(*dictionary));
    }
    case PLIST_NONE: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Dictionary> dictionaryFromBytes(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > maximumSize) return std::nullopt;
    if (!detail::isSafeToParse(bytes, {.maximumDepth = maximumDepth, .maximumValues = maximumUnfoldedValues}))
        return std::nullopt;
    plist_t root = nullptr; // must be null on entry, or the parser does nothing
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    const OwnedPlist owned(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    return convertDictionary(root);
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
