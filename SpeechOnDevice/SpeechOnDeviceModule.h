#pragma once

// The native module "SpeechOnDevice": its one synchronous function "onDeviceLanguage" answers, for
// a requested language, the supported locale in which the system can recognise speech on the
// device, or null. The module keeps no state: every call asks the Speech framework and the likely-
// subtags data afresh, runs wholly on the calling thread (the JavaScript thread) and shares
// nothing, so calls need no coordination and nothing changes when the application context goes.
// Identifiers are compared exactly (letter case included), sorted by byte order, and always in
// their hyphen form.

#include "platform/foundation/Locale.h"
#include "platform/modules/Module.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbletoft::speech_on_device {

class SpeechOnDeviceModule : public platform::modules::Module {
public:
    using Module::Module;

    platform::modules::ModuleDefinition definition() override;

    struct LanguageAndScript {
        std::optional<std::string> languageCode;
        std::optional<std::string> script;

        bool operator==(const LanguageAndScript& other) const = default;
    };

    /// The language code and script of the identifier once its likely subtags are filled in.
    static LanguageAndScript languageAndScript(std::string_view identifier);

    /// The locales' identifiers with every "_" replaced by "-", in the locales' order.
    static std::vector<std::string>
    supportedLocaleIdentifiers(const std::vector<platform::foundation::Locale>& locales);

    /// Every supported identifier with the request's language code and script, once each: first
    /// those among the request itself, the default recogniser's locale and the language's likely
    /// region, in that order, then the rest in ascending order. Empty when the request has no
    /// language code, and then the Speech framework is not asked anything.
    static std::vector<std::string> candidateLocales(std::string_view request);

    /// The body of "onDeviceLanguage": the first candidate whose recogniser works on the device.
    static std::optional<std::string> onDeviceLanguage(std::string_view request);
};

} // namespace marbletoft::speech_on_device
