/*
 * Builds the message for an argument of the wrong kind.
 */
#include "platform/modules/ModuleDefinition.h"

namespace platform::modules::detail {

std::string argumentError(std::string_view caller, std::size_t position, std::string_view expected,
                          const host::JsValue& given) {
    // The position is printed as given; e.g. caller "M.f", position 2, expected "a string" reads
    // "M.f: argument 2 must be a string, got " and then the kind's name.
    return std::string(caller) + ": argument " + std::to_string(position) + " must be " + std::string(expected) +
           ", got " + host::JsValue::kindName(given.kind());
}

} // namespace platform::modules::detail
