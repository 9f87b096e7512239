#include "platform/foundation/URL.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

namespace platform::foundation {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isUnreserved(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isSubDelimiter(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

bool isGeneralDelimiter(char c) { return std::string_view(":/?#[]@").find(c) != std::string_view::npos; }

/// What may stand unescaped in a file URL's path.
bool isPathCharacter(char c) { return isUnreserved(c) || isSubDelimiter(c) || c == '/' || c == ':' || c == '@'; }

bool isValidScheme(std::string_view scheme) {
    if (scheme.empty() || !isAsciiLetter(scheme.front())) return false;
    return std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.'; });
}

/// Every character is one a URL may hold, and every '%' starts a two-digit escape.
bool hasOnlyURLCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A '%' needs two hex digits after it. In "a%4" the index 1 plus 2 reaches the size 3,
            // so the text is refused. A whole escape's two digits are skipped.
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!isUnreserved(c) && !isSubDelimiter(c) && !isGeneralDelimiter(c)) return false;
    }
    return true;
}

std::string percentEncodePath(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        if (isPathCharacter(c)) {
            out.push_back(c);
        } else {
            // Each byte outside the path set, '%' included, becomes three characters: a space
            // (0x20) gives "%20" and a UTF-8 byte 0xE9 gives "%E9". The cast keeps bytes above
            // 0x7F from going negative when they are shifted.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

} // namespace

URL URL::fileURLWithPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When absolute() reports an error, the path is kept as given, relative or not.
    if (error) absolute = path;
    return URL("file://" + percentEncodePath(absolute.generic_string()));
}

std::optional<URL> URL::fromString(std::string text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || !isValidScheme(std::string_view(text).substr(0, colon))) return std::nullopt;
    if (!hasOnlyURLCharacters(text)) return std::nullopt;
    return URL(std::move(text));
}

std::string URL::scheme() const {
    std::string scheme = text_.substr(0, text_.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme;
}

} // namespace platform::foundation
