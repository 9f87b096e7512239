#pragma once

// The system speech recogniser as far as the system's code uses it: the locales it supports, the
// recogniser for the user's default language settings, a recogniser for a given locale, and
// whether a recogniser works on the device without a network service. Every call may come from
// any thread and answers from the Speech configuration in force at that moment; a recogniser
// is a value that stays as it was made after that configuration has gone.

#include "platform/foundation/Locale.h"
#include "platform/speech/SpeechConfiguration.h"

#include <optional>
#include <vector>

namespace platform::speech {

namespace detail {
struct RecognizerAnswer;
}

class SpeechRecognizer {
public:
    /// The locales for which the system has a recogniser, in no order to rely on.
    static std::vector<foundation::Locale> supportedLocales();
    /// The recogniser for the user's default language settings; none when that language is not
    /// supported.
    static std::optional<SpeechRecognizer> forDefaultLanguage();
    /// The recogniser for `locale`; none when the system has none for it.
    static std::optional<SpeechRecognizer> forLocale(const foundation::Locale& locale);

    const foundation::Locale& locale() const { return locale_; }
    bool supportsOnDeviceRecognition() const { return onDevice_ == OnDeviceRecognition::Supported; }

private:
    static std::optional<SpeechRecognizer> made(std::optional<detail::RecognizerAnswer> answer);

    SpeechRecognizer(foundation::Locale locale, OnDeviceRecognition onDevice)
        : locale_(std::move(locale)), onDevice_(onDevice) {}

    foundation::Locale locale_;
    OnDeviceRecognition onDevice_;
};

} // namespace platform::speech
