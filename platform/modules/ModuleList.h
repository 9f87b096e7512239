#pragma once

// The module classes that the application context makes its modules from. The build generates
// the application's list (marbletoft_module_list) from the modules of the application target;
// tests may hand AppContext::make() a list of their own.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::modules {

class AppContext;
class Module;

struct ModuleClass {
    std::string className;
    std::shared_ptr<Module> (*make)(std::weak_ptr<AppContext> appContext);
};

using ModuleList = std::vector<ModuleClass>;

template <class ModuleType>
ModuleClass moduleClass(std::string className) {
    static_assert(std::is_base_of_v<Module, ModuleType>, "a module class derives from Module");
    return {std::move(className), [](std::weak_ptr<AppContext> appContext) -> std::shared_ptr<Module> {
                return std::make_shared<ModuleType>(std::move(appContext));
            }};
}

/// The application's modules, in the order the build lists them. Defined by the library that
/// marbletoft_module_list makes, which holds the modules themselves: a program that names this
/// list links that library, and one that makes its context from a list of its own does not.
const ModuleList& generatedModuleList();

} // namespace platform::modules
