#pragma once

// Factories by name, for what the platform makes from a name given at run time: UIKit's classes
// and the object bridge's native objects. Registrations come from static initialisers and last
// for the process; every function is safe from any thread. A name registered twice is a
// programming error, reported as fatal: one of the two would otherwise never be made, and which
// one would depend on the order of static initialisation. The first factory stays.

#include "platform/diagnostics/Report.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace platform::foundation {

template <class Product>
class FactoryRegistry {
public:
    using Factory = std::function<std::shared_ptr<Product>()>;

    /// `kind` names what is registered in the duplicate report: "a class is already registered as 'X'".
    explicit FactoryRegistry(std::string kind) : kind_(std::move(kind)) {}

    /// Answers whether the factory was registered (false when the name was taken, reported).
    bool add(std::string name, Factory factory) {
        std::unique_lock lock(mutex_);
        if (factories_.contains(name)) {
            lock.unlock();
            diagnostics::report(diagnostics::Severity::Fatal, kind_ + " is already registered as '" + name + "'");
            return false;
        }
        factories_.emplace(std::move(name), std::move(factory));
        return true;
    }

    /// A new product of the factory registered as `name`, or null when there is none.
    std::shared_ptr<Product> make(std::string_view name) const {
        Factory factory;
        {
            std::lock_guard lock(mutex_);
            const auto found = factories_.find(name);
            if (found == factories_.end()) return nullptr;
            factory = found->second;
        }
        return factory(); // outside the lock: a factory may itself look something up
    }

private:
    const std::string kind_;
    mutable std::mutex mutex_;
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace platform::foundation
