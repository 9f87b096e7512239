#pragma once

// The module framework's application context. make() makes one module object per class of the
// module list it is given, in its order, hands each a weak reference to the context, and asks each
// once for its definition; the context then owns the modules, and the JavaScript side reaches them
// through jsModule(). The caller names the list: the application's own is generatedModuleList(),
// a test may give one of its own. The modules and what they declared are fixed once make()
// returns, so every method is safe from any thread. When the context goes, its modules go with it
// (unless something else still holds one), events they send are dropped and the JavaScript side's
// handles refuse further calls.

#include "platform/host/JsValue.h"
#include "platform/modules/JsModule.h"
#include "platform/modules/ModuleList.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::modules {

namespace detail {
struct ModuleRecord;
}

class AppContext : public std::enable_shared_from_this<AppContext> {
public:
    static std::shared_ptr<AppContext> make(const ModuleList& moduleClasses);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    /// The module that declared itself under `name`, as the JavaScript side holds it. Throws
    /// JsError "no native module named 'X'" when there is none.
    JsModule jsModule(std::string_view name) const;

    /// The module object declared under `name`, or null.
    std::shared_ptr<Module> module(std::string_view name) const;

private:
    friend class Module;
    AppContext();
    void sendEvent(const Module& sender, std::string_view eventName, host::JsObject body) const;
    std::shared_ptr<const detail::ModuleRecord> find(std::string_view name) const;

    std::vector<std::shared_ptr<detail::ModuleRecord>> records_;
};

} // namespace platform::modules
