#pragma once

// A dictionary with text keys that keeps its entries in insertion order, as Foundation's property
// lists and JavaScript objects both do. Setting an existing key replaces its value in place.
// Lookups are linear: these dictionaries hold a handful of entries.
// The value types derive their dictionaries from this template while they are still incomplete, so
// every body that touches an entry stays in here: a template's bodies wait until first use, when
// the value type is complete, while a plain class's inline bodies would make clang refuse the pair.

#include <initializer_list>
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
