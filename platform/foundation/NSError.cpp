/*
 * Builds an error's texts from its domain, code and user info: description() embeds
 * localizedDescription(), which prefers the user info's NSLocalizedDescriptionKey text over a
 * generic sentence.
 */
#include "platform/foundation/NSError.h"

namespace platform::foundation {

NSError::NSError(std::string domain, std::int64_t code, Dictionary userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

std::string NSError::localizedDescription() const {
    if (const Value* text = userInfo_.get(NSLocalizedDescriptionKey))
        if (auto localized = text->asText()) return *localized;
    // Reached when the key is missing or holds no text; domain "X" with code 4 gives "The
    // operation couldn’t be completed. (X error 4.)".
    return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

std::string NSError::description() const {
    std::string out =
        "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + localizedDescription() + "\"";
    // Without user info the printed form ends after the quoted description, with no empty braces.
    if (userInfo_.empty()) return out;
    // Foundation prints the user info's texts bare and every other value in its own printed form.
    std::string entries;
    for (const auto& [key, value] : userInfo_.entries()) {
        if (!entries.empty()) entries += ", ";
        entries += key + "=" + value.asText().value_or(value.describe());
    }
    return out + " UserInfo={" + entries + "}";
}

} // namespace platform::foundation
