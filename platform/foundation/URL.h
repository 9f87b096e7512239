#pragma once

// A URL as the platform passes it around: an absolute URL text (scheme first), kept exactly as
// made. fromString() refuses what is not one; fileURLWithPath() makes the file URL of a path,
// with the path made absolute and every character outside the URL's path alphabet
// percent-encoded. An immutable value, safe to copy and share between threads.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace platform::foundation {

class URL {
public:
    static URL fileURLWithPath(const std::filesystem::path& path);
    /// None when `text` is not an absolute URL: no scheme, an invalid scheme, a character a URL
    /// cannot hold (a space, a control character, a non-ASCII byte) or a broken percent escape.
    static std::optional<URL> fromString(std::string text);

    const std::string& absoluteString() const { return text_; }
    /// The scheme, in lower case ("file", "https").
    std::string scheme() const;
    bool isFileURL() const { return scheme() == "file"; }

    bool operator==(const URL& other) const = default;

private:
    explicit URL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

inline std::ostream& operator<<(std::ostream& out, const URL& url) { return out << url.absoluteString(); }

} // namespace platform::foundation
