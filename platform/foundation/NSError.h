#pragma once

// A Foundation error: a domain, an integer code and a user-info dictionary. Its
// localizedDescription() is the user info's NSLocalizedDescriptionKey text when there is one, else
// Foundation's generic sentence naming the domain and code; its description() is Foundation's
// printed form, `Error Domain=<domain> Code=<code> "<localizedDescription>" UserInfo={...}`.
// An immutable value: safe to copy and read on any thread.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <string>

namespace platform::foundation {

/// The user-info key under which an error carries the text meant for a person.
inline constexpr const char* NSLocalizedDescriptionKey = "NSLocalizedDescription";

class NSError : public Error {
public:
    NSError(std::string domain, std::int64_t code, Dictionary userInfo = {});

    const std::string& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    const Dictionary& userInfo() const { return userInfo_; }

    std::string localizedDescription() const override;
    std::string description() const override;

private:
    std::string domain_;
    std::int64_t code_;
    Dictionary userInfo_;
};

} // namespace platform::foundation
