#pragma once

// What the Speech stand-in answers: its supported locales, its default recogniser and which
// locales get a recogniser that works on the device. The application runs on the default
// configuration (ApplicationSpeechConfiguration.h); a test puts its own in force with a
// ScopedSpeechConfiguration, which also records what was asked of the Speech stand-in while it
// lived. Configurations may be put in force and read from any thread.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::speech {

namespace detail {
class ConfigurationInForce;
}

enum class OnDeviceRecognition { Supported, Unsupported };

struct SpeechConfiguration {
    /// The identifiers of the supported locales, in the order in which they are reported.
    std::vector<std::string> supportedLocales;
    /// The locale of the recogniser for the user's default language settings; none when the
    /// system has no recogniser for that language.
    std::optional<std::string> defaultRecognizerLocale;
    /// The locales for which a recogniser is made, with its on-device support. "_" and "-"
    /// between subtags are alike when a locale is looked up; a locale not listed has none.
    std::map<std::string, OnDeviceRecognition> recognizers;
};

/// Puts a configuration in force for as long as it lives, then puts back the one it replaced.
/// Made and destroyed on one thread (the test's); the Speech stand-in may be called from any
/// thread meanwhile, and what it is asked is recorded here.
class ScopedSpeechConfiguration {
public:
    explicit ScopedSpeechConfiguration(SpeechConfiguration configuration);
    ~ScopedSpeechConfiguration();
    ScopedSpeechConfiguration(const ScopedSpeechConfiguration&) = delete;
    ScopedSpeechConfiguration& operator=(const ScopedSpeechConfiguration&) = delete;

    /// How often the supported locales were read.
    std::size_t supportedLocalesRequests() const;
    /// How often the recogniser for the user's default language settings was asked for.
    std::size_t defaultRecognizerRequests() const;
    /// The identifiers of the locales for which a recogniser was asked for, in order.
    std::vector<std::string> recognizerRequests() const;

private:
    std::shared_ptr<detail::ConfigurationInForce> configuration_;
    std::shared_ptr<detail::ConfigurationInForce> replaced_;
};

} // namespace platform::speech
