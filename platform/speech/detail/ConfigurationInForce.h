#pragma once

// The Speech configuration that the stand-in answers from, shared by the recogniser and the
// scoped test configuration. Safe from any thread: the configuration never changes once made,
// and the record of requests is kept under a lock.

#include "platform/speech/SpeechConfiguration.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::speech::detail {

enum class Recording { Recorded, NotRecorded };

struct RecognizerAnswer {
    std::string localeIdentifier;
    OnDeviceRecognition onDevice;
};

class ConfigurationInForce {
public:
    ConfigurationInForce(SpeechConfiguration configuration, Recording recording);

    std::vector<std::string> supportedLocales();
    /// The default recogniser exists even where no recogniser is listed for its locale; it then
    /// does not work on the device.
    std::optional<RecognizerAnswer> defaultRecognizer();
    std::optional<RecognizerAnswer> recognizerFor(std::string_view identifier);

    std::size_t supportedLocalesRequests() const;
    std::size_t defaultRecognizerRequests() const;
    std::vector<std::string> recognizerRequests() const;

private:
    std::optional<OnDeviceRecognition> onDeviceSupport(std::string_view identifier) const;

    const SpeechConfiguration configuration_;
    /// The recognisers keyed by their identifier with "-" between subtags.
    const std::map<std::string, OnDeviceRecognition, std::less<>> recognizers_;
    const Recording recording_;

    mutable std::mutex mutex_;
    std::size_t supportedLocalesRequests_ = 0;
    std::size_t defaultRecognizerRequests_ = 0;
    std::vector<std::string> recognizerRequests_;
};

/// The configuration in force: a test's, or else the application's default.
std::shared_ptr<ConfigurationInForce> configurationInForce();

/// Puts `configuration` in force (none: the application's default) and answers the one it
/// replaced (none when that was the default).
std::shared_ptr<ConfigurationInForce> putInForce(std::shared_ptr<ConfigurationInForce> configuration);

} // namespace platform::speech::detail
