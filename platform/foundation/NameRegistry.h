#pragma once

// Entries by name, for what the platform finds from a name given at run time: UIKit's classes, the
// object bridge's native objects and the host's native view components. Registrations come from
// static initialisers and last for the process; every function is safe from any thread. A name
// registered twice is a programming error, a fatal error: one of the two would otherwise never be
// found, and which one would depend on the order of static initialisation. The first entry stays.

#include "platform/diagnostics/Report.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::foundation {

template <class Entry>
class NameRegistry {
public:
    /// `kind` names what is registered in the duplicate report: "a class is already registered as 'X'".
    explicit NameRegistry(std::string kind) : kind_(std::move(kind)) {}

    void add(std::string name, Entry entry) {
        std::unique_lock lock(mutex_);
        if (entries_.contains(name)) {
            lock.unlock();
            diagnostics::fatalError(kind_ + " is already registered as '" + name + "'");
        }
        entries_.emplace(std::move(name), std::move(entry));
    }

    /// A copy of the entry registered as `name`, or none.
    std::optional<Entry> find(std::string_view name) const {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(name);
        if (found == entries_.end()) return std::nullopt;
        return found->second;
    }

    /// Every registered name, in byte order.
    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const auto& [name, entry] : entries_) names.push_back(name);
        return names;
    }

private:
    const std::string kind_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

/// Factories by name: make() answers a new product, or null when none is registered under the name.
template <class Product>
class FactoryRegistry : public NameRegistry<std::function<std::shared_ptr<Product>()>> {
public:
    using Factory = std::function<std::shared_ptr<Product>()>;
    using NameRegistry<Factory>::NameRegistry;

    std::shared_ptr<Product> make(std::string_view name) const {
        const std::optional<Factory> factory = this->find(name);
        return factory ? (*factory)() : nullptr; // called outside the lock: a factory may look something up
    }
};

} // namespace platform::foundation
