#pragma once

// How SpeechOnDeviceModule picks, for a requested language, the supported locale in which the
// system can recognise speech on the device. Each operation asks the platform afresh and keeps
// nothing between calls; they run on the caller's thread and share no state. Identifiers are
// compared exactly (letter case included) and sorted by byte order, always in their hyphen form.

#include "platform/foundation/Locale.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbletoft::speech_on_device {

struct LanguageAndScript {
    std::optional<std::string> languageCode;
    std::optional<std::string> script;

    bool operator==(const LanguageAndScript& other) const = default;
};

/// The language code and script of the identifier once its likely subtags are filled in.
LanguageAndScript languageAndScript(std::string_view identifier);

/// The locales' identifiers with every "_" replaced by "-", in the locales' order.
std::vector<std::string> supportedLocaleIdentifiers(const std::vector<platform::foundation::Locale>& locales);

/// Every supported identifier with the request's language code and script, once each: first those
/// among the request itself, the default recogniser's locale and the language's likely region,
/// in that order, then the rest in ascending order. Empty when the request has no language
/// code, and then the Speech framework is not asked anything.
std::vector<std::string> candidateLocales(std::string_view request);

/// The first candidate whose recogniser works on the device, or none.
std::optional<std::string> onDeviceLanguage(std::string_view request);

} // namespace marbletoft::speech_on_device
