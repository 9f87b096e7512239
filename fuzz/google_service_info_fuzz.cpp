// Any bytes, up to a little over the size limit, as the bundle's "GoogleService-Info.plist": what
// "configure" reads from it is a text or none, never a crash, an abort, a hang or unbounded memory
// (libFuzzer's -timeout and -rss_limit_mb catch the last two: a reading slower than the timeout is
// a failure). Every list the reader accepts is checked against libplist alone, on the same bytes
// and measured on libplist's own tree: it is within the size limit, its arrays and dictionaries
// nest no deeper than the depth limit, it holds no more values than the value limit, and the
// reader's values are libplist's as an independent model of the conversion gives them (a text
// holding a NUL is never among them). So a check in front of libplist that misses what libplist
// reads is seen, however it went wrong. And the file read agrees with the same bytes read from
// memory: the text under each key is the dictionary's text there, none otherwise. Its dictionary
// of markup tokens (fuzz/google_service_info.dict) puts markup hidden in other markup within reach.
//
// Each input is checked on a thread with a stack of its own, large enough for the deepest nesting
// a list within the size limit can hold (about 150,000 levels), so that a list the reader wrongly
// passes is reported by the check, not by a stack overflow in libplist alone. libplist alone
// reads only bytes that the reader has just read and returned from: libplist cannot be run safely
// on an arbitrary binary list (a few hundred bytes of shared references unfold into billions of
// values), and the reader's refusals need no second reading, since refusing is always allowed.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "tests/harness/TemporaryFolder.h"
#include "tests/harness/ThreadWithStack.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::foundation::Dictionary;
using platform::foundation::Value;
namespace PropertyList = platform::foundation::PropertyList;

/// The bundle that configure reads from, for the whole run: one folder, its one file rewritten for
/// each input.
struct FuzzedBundle {
    harness::TemporaryFolder folder;
    platform::foundation::ScopedMainBundleOverride mainBundle{folder.path()};
};

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using OwnedPlist = std::unique_ptr<void, PlistFree>;

struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using MallocOwned = std::unique_ptr<T, MallocFree>;

OwnedPlist libplistAlone(std::string_view bytes) {
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    return OwnedPlist(root);
}

/// A dictionary's entries as libplist gives them, in its order.
std::vector<std::pair<std::string, plist_t>> entriesOf(plist_t dictionary) {
    std::vector<std::pair<std::string, plist_t>> entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    const MallocOwned<void> ownedIterator(iterator);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &item);
        const MallocOwned<char> ownedKey(key);
        if (!item) return entries;
        entries.emplace_back(key ? key : "", item);
    }
}

/// An array's members, walked with its iterator: plist_array_get_item() walks from the first member
/// each time for an array read from a binary list.
std::vector<plist_t> membersOf(plist_t array) {
    std::vector<plist_t> members;
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    const MallocOwned<void> ownedIterator(iterator);
    for (plist_t member = nullptr; iterator;) {
        plist_array_next_item(array, iterator, &member);
        if (!member) break;
        members.push_back(member);
    }
    return members;
}

struct Extent {
    /// Arrays and dictionaries, the root the first; a value inside the deepest adds none.
    std::size_t levels = 0;
    /// Every value, each key of a dictionary included.
    std::size_t values = 0;
};

/// Measured without recursion, since a list the screening wrongly passed may nest very deep.
Extent extentOf(plist_t root) {
    Extent extent;
    std::vector<std::pair<plist_t, std::size_t>> pending{{root, 0}}; // a node and the containers around it
    while (!pending.empty()) {
        const auto [node, around] = pending.back();
        pending.pop_back();
        ++extent.values;
        const plist_type type = plist_get_node_type(node);
        if (type != PLIST_ARRAY && type != PLIST_DICT) continue;
        extent.levels = std::max(extent.levels, around + 1);
        if (type == PLIST_ARRAY) {
            for (const plist_t member : membersOf(node)) pending.emplace_back(member, around + 1);
        } else {
            for (const auto& entry : entriesOf(node)) {
                ++extent.values;
                pending.emplace_back(entry.second, around + 1);
            }
        }
    }
    return extent;
}

bool sameReal(double expected, std::optional<double> actual) {
    return actual && (*actual == expected || (std::isnan(*actual) && std::isnan(expected)));
}

bool holds(plist_t node, const Value& value);

/// A dictionary's keys in the order they first come, each with the value it comes with last, as a
/// binary list may name a key twice.
bool holdsDictionary(plist_t node, const Dictionary& dictionary) {
    std::vector<std::pair<std::string, plist_t>> expected;
    std::unordered_map<std::string, std::size_t> positions;
    for (auto& entry : entriesOf(node)) {
        const auto [position, isNew] = positions.try_emplace(entry.first, expected.size());
        if (isNew)
            expected.push_back(std::move(entry));
        else
            expected[position->second].second = entry.second;
    }
    const auto& actual = dictionary.entries();
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (actual[i].first != expected[i].first || !holds(expected[i].second, actual[i].second)) return false;
    return true;
}

/// Whether `value` is what the reader should make of `node`: texts for strings, integers
/// for integers (their 64 bits as they are) and identifiers, reals for reals and for dates
/// (seconds since the reference date), and the rest of its own kind.
bool holds(plist_t node, const Value& value) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t expected = 0;
        plist_get_bool_val(node, &expected);
        return value.asBoolean() == (expected != 0);
    }
    case PLIST_UINT:
    case PLIST_UID: {
        std::uint64_t expected = 0;
        if (plist_get_node_type(node) == PLIST_UINT)
            plist_get_uint_val(node, &expected);
        else
            plist_get_uid_val(node, &expected);
        return value.asInteger() == static_cast<std::int64_t>(expected);
    }
    case PLIST_REAL: {
        double expected = 0;
        plist_get_real_val(node, &expected);
        return sameReal(expected, value.asReal());
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return sameReal(seconds + microseconds / 1e6, value.asReal());
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return text && value.asText() == std::string(text, length);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        std::uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const MallocOwned<char> owned(bytes);
        const auto* data = value.asData();
        return data && data->size() == length &&
               std::equal(data->begin(), data->end(), reinterpret_cast<const std::uint8_t*>(bytes));
    }
    case PLIST_ARRAY: {
        const auto* array = value.asArray();
        const std::vector<plist_t> members = membersOf(node);
        if (!array || array->size() != members.size()) return false;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (!holds(members[i], (*array)[i])) return false;
        return true;
    }
    case PLIST_DICT: return value.asDictionary() && holdsDictionary(node, *value.asDictionary());
    case PLIST_KEY: // only ever a dictionary's key
    case PLIST_NONE: return false;
    }
    return false;
}

std::optional<std::string> textUnder(const std::optional<Dictionary>& dictionary, std::string_view key) {
    const Value* value = dictionary ? dictionary->get(key) : nullptr;
    return value ? value->asText() : std::nullopt;
}

void check(std::string_view bytes, const FuzzedBundle& bundle) {
    const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(bytes);
    if (read) {
        fuzzing::require(bytes.size() <= PropertyList::maximumSize,
                         "a list the reader accepts is within the size limit");
        const OwnedPlist alone = libplistAlone(bytes);
        fuzzing::require(alone && plist_get_node_type(alone.get()) == PLIST_DICT,
                         "libplist alone reads a dictionary from a list the reader accepts");
        const Extent extent = extentOf(alone.get());
        fuzzing::require(extent.levels <= PropertyList::maximumDepth,
                         "a list the reader accepts nests its arrays and dictionaries no deeper than the limit");
        fuzzing::require(extent.values <= PropertyList::maximumUnfoldedValues,
                         "a list the reader accepts holds no more values than the limit");
        fuzzing::require(holdsDictionary(alone.get(), *read), "the reader reads what libplist alone reads");
    }

    // A new file each time: truncating one in place costs a flush to disk on some file systems.
    std::filesystem::remove(bundle.folder.path() / "GoogleService-Info.plist");
    bundle.folder.write("GoogleService-Info.plist", bytes);
    for (const std::string_view key : {"WEB_CLIENT_ID", "CLIENT_ID"})
        fuzzing::require(HybridRururEvidurOvazoz::readGoogleServiceInfo(key) == textUnder(read, key),
                         "the file read agrees with the read from memory");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzedBundle bundle;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t largeStack = std::size_t{256} << 20;
    return harness::onThreadWithStack(largeStack, [&] {
        check(bytes, bundle);
        return 0;
    });
}
