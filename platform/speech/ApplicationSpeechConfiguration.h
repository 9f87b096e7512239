#pragma once

// The Speech configuration that the application runs on when no test has put its own in force:
// the locales that the system's recogniser reports on recent releases, on-device recognition for
// those the system's voice assistant speaks, and a default recogniser for the user's language
// as the process environment's locale settings give it. Safe from any thread.

#include "platform/speech/SpeechConfiguration.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::speech {

/// Reads one environment variable; none when it is not set.
using EnvironmentVariable = std::function<std::optional<std::string>(const char* name)>;

/// The user's locale identifier from the first of LC_ALL, LC_MESSAGES and LANG that is set and
/// not empty: "en_GB" for "en_GB.UTF-8" or "en_GB@euro"; none for the "C" and "POSIX" locales.
std::optional<std::string> userLocaleIdentifier(const EnvironmentVariable& environmentVariable);

/// The supported locales in an order of their own, every one with a recogniser, and a default
/// recogniser when the user's locale (from the process environment) is one of them.
SpeechConfiguration applicationSpeechConfiguration();

} // namespace platform::speech
