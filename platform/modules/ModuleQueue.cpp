#include "platform/modules/ModuleQueue.h"

namespace platform::modules {

ModuleQueue& ModuleQueue::shared() {
    // Never destroyed: hooks may be posted until the process exits.
    static ModuleQueue* queue = new ModuleQueue;
    return *queue;
}

} // namespace platform::modules
