#pragma once

// A dictionary with text keys that keeps its entries in insertion order, as Foundation's property
// lists and JavaScript objects both do. Setting an existing key replaces its value in place.
// Lookups are linear: these dictionaries hold a handful of entries. A long list of entries, as a
// property list may hold, is taken whole by a constructor.
// The value types derive their dictionaries from this template while they are still incomplete, so
// every body that touches an entry stays in here: a template's bodies wait until first use, when
// the value type is complete, while a plain class's inline bodies would make clang refuse the pair.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::foundation {

template <class Value>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, Value>;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) set(key, value);
    }

    /// The entries as set() one after the other would leave them (a key that comes again keeps its
    /// first place and takes its last value), without a search per entry: the keys are sorted, not
    /// hashed, so that no choice of keys can make a long list slow.
    explicit OrderedDictionary(std::vector<Entry> entries) : entries_(std::move(entries)) {
        std::vector<std::size_t> byKey(entries_.size());
        std::iota(byKey.begin(), byKey.end(), std::size_t{0});
        std::stable_sort(byKey.begin(), byKey.end(),
                         [&](std::size_t a, std::size_t b) { return entries_[a].first < entries_[b].first; });
        std::vector<bool> isFirst(entries_.size(), false);
        for (std::size_t run = 0; run < byKey.size();) {
            std::size_t end = run + 1;
            while (end < byKey.size() && entries_[byKey[end]].first == entries_[byKey[run]].first) ++end;
            // Stable, so a run of one key is in the entries' order: its first entry takes the last value.
            isFirst[byKey[run]] = true;
            if (end - run > 1) entries_[byKey[run]].second = std::move(entries_[byKey[end - 1]].second);
            run = end;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (isFirst[i] && kept++ != i) entries_[kept - 1] = std::move(entries_[i]);
        entries_.resize(kept);
    }

    /// The value under `key`, or nullptr when the key is missing.
    const Value* get(std::string_view key) const {
        for (const auto& [name, value] : entries_)
            if (name == key) return &value;
        return nullptr;
    }
    bool has(std::string_view key) const { return get(key) != nullptr; }

    void set(std::string key, Value value) {
        for (auto& [name, existing] : entries_) {
            if (name == key) {
                existing = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace platform::foundation
