#include "platform/foundation/detail/PropertyListTree.h"

#include "platform/foundation/detail/LargeStack.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::foundation::detail {
namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using OwnedPlist = std::unique_ptr<void, PlistFree>;

struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
using OwnedText = std::unique_ptr<char, MallocFree>;

/// Calls `visit` with each member of `array` in order, while it answers true. The iterator walks
/// the members one after the other, where plist_array_get_item() would walk from the first one
/// each time for an array read from a binary list.
template <class Visit>
bool forEachMember(plist_t array, Visit visit) {
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    const std::unique_ptr<void, MallocFree> owned(iterator);
    if (!iterator) return false;
    for (;;) {
        plist_t member = nullptr;
        plist_array_next_item(array, iterator, &member);
        if (!member) return true;
        if (!visit(member)) return false;
    }
}

/// Calls `visit` with each value of `dictionary` in order, and with its key when `withKeys`
/// (nullptr where libplist has no text for it), while it answers true.
template <class Visit>
bool forEachEntry(plist_t dictionary, bool withKeys, Visit visit) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    const std::unique_ptr<void, MallocFree> owned(iterator);
    if (!iterator) return false;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, withKeys ? &key : nullptr, &value);
        const OwnedText ownedKey(key);
        if (!value) return true;
        if (!visit(key, value)) return false;
    }
}

bool isContainer(plist_type type) { return type == PLIST_ARRAY || type == PLIST_DICT; }

/// Whether the tree keeps within `limits`. Walked without recursion: each container's members
/// are put aside with their level (a dictionary's count twice, with their keys), and the walk
/// stops at the first level or value past a limit.
bool isWithinLimits(plist_t root, PropertyListLimits limits) {
    struct Pending {
        plist_t node;
        std::size_t level; // the containers around it, plus one
    };
    std::vector<Pending> pending{{root, 1}};
    std::size_t values = 1;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const plist_type type = plist_get_node_type(next.node);
        if (!isContainer(type)) continue;
        if (next.level > limits.maximumDepth) return false;
        const auto putAside = [&](plist_t member, std::size_t counted) {
            values += counted;
            pending.push_back({member, next.level + 1});
            return values <= limits.maximumValues;
        };
        const bool within =
            type == PLIST_ARRAY
                ? forEachMember(next.node, [&](plist_t member) { return putAside(member, 1); })
                : forEachEntry(next.node, false, [&](const char*, plist_t value) { return putAside(value, 2); });
        if (!within) return false;
    }
    return true;
}

// Recurses once per level: the tree has been measured, so at most maximumDepth times.
std::optional<Value> convert(plist_t node);

std::optional<Dictionary> convertDictionary(plist_t node) {
    std::vector<Dictionary::Entry> entries;
    entries.reserve(plist_dict_get_size(node));
    const bool converted = forEachEntry(node, true, [&](const char* key, plist_t item) {
        std::optional<Value> value = key ? convert(item) : std::nullopt;
        if (value) entries.emplace_back(key, std::move(*value));
        return value.has_value();
    });
    if (!converted) return std::nullopt;
    // A binary list may name a key twice: the key keeps its first place and takes its last value.
    return Dictionary(std::move(entries));
}

std::optional<Value> convertArray(plist_t node) {
    Array array;
    array.reserve(plist_array_get_size(node));
    const bool converted = forEachMember(node, [&](plist_t member) {
        std::optional<Value> value = convert(member);
        if (value) array.push_back(std::move(*value));
        return value.has_value();
    });
    if (!converted) return std::nullopt;
    return Value::array(std::move(array));
}

/// Read with its length: plist_get_string_val() aborts on a text that holds a NUL character.
std::optional<Value> convertText(plist_t node) {
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text || std::memchr(text, '\0', length) != nullptr) return std::nullopt;
    return Value::text(std::string(text, length));
}

std::optional<Value> convertData(plist_t node) {
    std::uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    if (length == 0) return Value::data({});
    if (!bytes) return std::nullopt;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
    return Value::data(Data(begin, begin + length));
}

std::optional<Value> convert(plist_t node) {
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
    case PLIST_STRING: return convertText(node);
    case PLIST_DATA: return convertData(node);
    case PLIST_ARRAY: return convertArray(node);
    case PLIST_DICT: {
        std::optional<Dictionary> dictionary = convertDictionary(node);
        if (!dictionary) return std::nullopt;
        return Value::dictionary(std::move(*dictionary));
    }
    case PLIST_KEY: // a key stands only in a dictionary, where it is read as one
    case PLIST_NONE: return std::nullopt;
    }
    return std::nullopt;
}

/// Whether the list cannot nest deeper than `maximumDepth`, whatever its markup: each level of a
/// text list opens at a '<' of its own. A binary list's levels do not show in its bytes.
bool isShallowWhateverItsMarkup(std::string_view bytes, std::size_t maximumDepth) {
    if (bytes.starts_with("bplist")) return false;
    std::size_t openings = 0;
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1))
        if (++openings > maximumDepth) return false;
    return true;
}

} // namespace

std::optional<Dictionary> readTree(std::string_view bytes, PropertyListLimits limits) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    std::optional<Dictionary> dictionary;
    const auto read = [&] {
        plist_t root = nullptr; // must be null on entry, or the parser does nothing
        plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
        const OwnedPlist owned(root); // freed on the same stack
        if (root && plist_get_node_type(root) == PLIST_DICT && isWithinLimits(root, limits))
            dictionary = convertDictionary(root);
    };
    // A list as shallow as the limit needs no more stack than converting one at the limit takes,
    // which any caller has: it is read right here, without handing it to another thread and back.
    if (isShallowWhateverItsMarkup(bytes, limits.maximumDepth)) {
        read();
        return dictionary;
    }
    if (!runOnLargeStack(read)) return std::nullopt;
    return dictionary;
}

} // namespace platform::foundation::detail
