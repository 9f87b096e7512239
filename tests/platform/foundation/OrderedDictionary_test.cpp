/*
 * Checks that building an OrderedDictionary from a list of entries gives the same result as
 * calling set() for each entry in order. Each key keeps the position where it first appeared and
 * the value it was given last.
 */
#include "platform/foundation/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using platform::foundation::OrderedDictionary;

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

/// What set() leaves, one entry after the other.
Entries setOneByOne(const Entries& entries) {
    OrderedDictionary<int> dictionary;
    for (const auto& [key, value] : entries) dictionary.set(key, value);
    return dictionary.entries();
}

} // namespace

TEST(OrderedDictionary, MadeFromEntriesKeepsEachKeysFirstPlaceAndLastValueAsSetDoes) {
    const struct {
        const char* name;
        Entries entries;
        Entries expected;
    } cases[] = {
        {"none", {}, {}},
        {"distinct keys, in their order and not sorted",
         {{"b", 1}, {"a", 2}, {"c", 3}},
         {{"b", 1}, {"a", 2}, {"c", 3}}},
        {"a key again, later", {{"b", 1}, {"a", 2}, {"b", 3}}, {{"b", 3}, {"a", 2}}},
        {"a key three times", {{"a", 1}, {"a", 2}, {"b", 3}, {"a", 4}}, {{"a", 4}, {"b", 3}}},
        {"the empty key and keys that are prefixes",
         {{"ab", 1}, {"", 2}, {"a", 3}, {"", 4}},
         {{"ab", 1}, {"", 4}, {"a", 3}}},
    };
    // For example, b=1, a=2, b=3 gives b=3 then a=2: b stays first but takes its later value.
    for (const auto& c : cases) {
        EXPECT_EQ(OrderedDictionary<int>(c.entries).entries(), c.expected) << c.name;
        EXPECT_EQ(setOneByOne(c.entries), c.expected) << c.name << " (set)";
    }
}

TEST(OrderedDictionary, MadeFromManyEntriesWithRepeatedKeysIsWhatSetLeaves) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        Entries entries;
        // Seed 7 makes the rounds repeatable, and 200 entries drawn from 26 one-letter keys
        // guarantee many repeats at varying distances.
        for (int i = 0; i < 200; ++i) entries.emplace_back(std::string(1, static_cast<char>('a' + random() % 26)), i);
        EXPECT_EQ(OrderedDictionary<int>(entries).entries(), setOneByOne(entries)) << "round " << round;
    }
}
