#pragma once

// What the application context keeps of one module it made: the module object, its JavaScript
// name, its functions and its events. Fixed once made; shared with the JavaScript side's handles,
// which hold it weakly.

#include "platform/modules/Module.h"
#include "platform/modules/ModuleDefinition.h"
#include "platform/modules/ModuleEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::modules::detail {

struct ModuleRecord {
    std::string className;
    std::shared_ptr<Module> module;
    std::string name;
    std::vector<SyncFunction> functions;
    std::shared_ptr<ModuleEvents> events;
};

} // namespace platform::modules::detail
