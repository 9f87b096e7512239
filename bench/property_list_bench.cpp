// How long PropertyList::dictionaryFromBytes takes over the widest lists it accepts within its
// limits (1 MiB, 256 levels of arrays and dictionaries, 131,072 values), each at a quarter of the
// size limit and at the limit, so that the ratio lines show whether the reader's time grows faster
// than the bytes it reads:
//   - sharedReferences: a binary list whose root dictionary holds one array of references, all to
//     one short text. References are eight bytes wide and offsets four, so that nearly every byte
//     is a reference: 32,757 in 262,144 bytes (32,760 values), and 131,061 in 1,048,576 bytes
//     (131,064 values: the size limit comes first, 131,067 references taking 1,048,624 bytes).
//   - distinctKeys: an XML list whose root dictionary holds distinct short keys (hexadecimal
//     numbers), each with a true: 12,105 in 262,126 bytes (24,211 values), and 47,852 in 1,048,560
//     bytes (95,705 values).
//   - deepNesting: an XML list 256 levels deep, the root dictionary and then 255 arrays, the
//     innermost holding eight-character texts: 10,324 in 262,121 bytes (10,581 values), and 41,782
//     in 1,048,571 bytes (42,039 values).
// Beside each, the floor: libplist's own plist_from_memory of the same bytes and plist_free of the
// tree it made. The reader parses with libplist, so that parse and free are the least it can do;
// what it does besides, holding the list to the limits and making Foundation values of it, is
// what the ratio shows.

#include "bench/support/Floor.h"
#include "platform/foundation/PropertyList.h"
#include "tests/harness/PropertyListBytes.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace PropertyList = platform::foundation::PropertyList;
namespace binary = harness::binary;

/// A list's bytes, and its values as the reader counts them: the root, every key, and every other
/// array, dictionary and value (a shared object once for each reference to it).
struct List {
    std::string bytes;
    std::size_t values;
};

using ListMaker = List (*)(std::size_t budget);

List sharedReferences(std::size_t budget) {
    constexpr binary::Widths widths{.offset = 4, .reference = 8};
    const auto listOf = [&](std::size_t references) {
        // The key "a" is object 0, the shared text 1, the array 2, the root dictionary 3.
        const std::vector<std::uint64_t> toTheText(references, 1);
        return binary::underKeyA({binary::asciiText("shared"), binary::array(toTheText, widths.reference)}, 2, widths);
    };
    // From 15 references on, the array's count takes the same bytes whatever it is.
    const std::size_t overhead = listOf(15).size() - 15 * widths.reference;
    const std::size_t references =
        std::min((budget - overhead) / widths.reference, PropertyList::maximumUnfoldedValues - 3);
    return {listOf(references), references + 3};
}

/// The text of `format` with `number` put in.
std::string numbered(const char* format, std::size_t number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

/// As many pieces, each numbered after the ones before it, as fit in `room` bytes; and how many.
std::pair<std::string, std::size_t> asManyAsFit(std::size_t room, const char* pieceFormat) {
    std::string pieces;
    std::size_t count = 0;
    for (std::string piece = numbered(pieceFormat, 0); pieces.size() + piece.size() <= room;
         piece = numbered(pieceFormat, ++count))
        pieces += piece;
    return {pieces, count};
}

List distinctKeys(std::size_t budget) {
    const std::size_t frame = harness::xmlList("<dict></dict>").size();
    const auto [entries, count] = asManyAsFit(budget - frame, "<key>%zx</key><true/>");
    return {harness::xmlList("<dict>" + entries + "</dict>"), 1 + 2 * count};
}

List deepNesting(std::size_t budget) {
    constexpr std::size_t arrays = PropertyList::maximumDepth - 1; // below the root dictionary
    const auto listAround = [](const std::string& innermost) {
        return harness::xmlList("<dict><key>a</key>" + harness::repeated("<array>", arrays) + innermost +
                                harness::repeated("</array>", arrays) + "</dict>");
    };
    const auto [texts, count] = asManyAsFit(budget - listAround("").size(), "<string>t%07zu</string>");
    return {listAround(texts), 2 + arrays + count};
}

void describe(benchmark::State& state, const List& list) {
    state.SetLabel(std::to_string(list.bytes.size()) + " bytes, " + std::to_string(list.values) + " values");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.bytes.size()));
}

void dictionaryFromBytes(benchmark::State& state, ListMaker make) {
    const List list = make(static_cast<std::size_t>(state.range(0)));
    bool accepted = false;
    for (auto _ : state) accepted = PropertyList::dictionaryFromBytes(list.bytes).has_value();
    if (!accepted) state.SkipWithError("the reader refused the list");
    describe(state, list);
}

void libplistParseAndFree(benchmark::State& state, ListMaker make) {
    const List list = make(static_cast<std::size_t>(state.range(0)));
    bool parsed = false;
    for (auto _ : state) {
        plist_t root = nullptr; // must be null on entry, or the parser does nothing
        plist_from_memory(list.bytes.data(), static_cast<std::uint32_t>(list.bytes.size()), &root);
        parsed = root != nullptr;
        if (root) plist_free(root);
    }
    if (!parsed) state.SkipWithError("libplist did not parse the list");
    describe(state, list);
}

void quarterAndWholeSizeLimit(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(PropertyList::maximumSize / 4)->Arg(PropertyList::maximumSize)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(dictionaryFromBytes, sharedReferences, sharedReferences)->Apply(quarterAndWholeSizeLimit);
BENCHMARK_CAPTURE(libplistParseAndFree, sharedReferences, sharedReferences)->Apply(quarterAndWholeSizeLimit);
const bench::Floor sharedReferencesFloor("dictionaryFromBytes/sharedReferences",
                                         "libplistParseAndFree/sharedReferences");

BENCHMARK_CAPTURE(dictionaryFromBytes, distinctKeys, distinctKeys)->Apply(quarterAndWholeSizeLimit);
BENCHMARK_CAPTURE(libplistParseAndFree, distinctKeys, distinctKeys)->Apply(quarterAndWholeSizeLimit);
const bench::Floor distinctKeysFloor("dictionaryFromBytes/distinctKeys", "libplistParseAndFree/distinctKeys");

BENCHMARK_CAPTURE(dictionaryFromBytes, deepNesting, deepNesting)->Apply(quarterAndWholeSizeLimit);
BENCHMARK_CAPTURE(libplistParseAndFree, deepNesting, deepNesting)->Apply(quarterAndWholeSizeLimit);
const bench::Floor deepNestingFloor("dictionaryFromBytes/deepNesting", "libplistParseAndFree/deepNesting");

} // namespace
