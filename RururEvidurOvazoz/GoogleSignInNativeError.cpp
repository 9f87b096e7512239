/*
 * Builds the five error cases and their two textual forms. The factories pair a case with a text,
 * or with none for notConfigured and noActivity. localizedDescription gives fixed sentences for
 * the two text-less cases and the carried text otherwise. description joins caseName's name with
 * quotedLiteral's escaped text in parentheses.
 */
#include "RururEvidurOvazoz/GoogleSignInNativeError.h"

#include <cstdio>
#include <string_view>

namespace marbletoft::rurur_evidur_ovazoz {
namespace {

const char* caseName(GoogleSignInNativeError::Case errorCase) {
    switch (errorCase) {
    case GoogleSignInNativeError::Case::playServicesNotAvailable: return "playServicesNotAvailable";
    case GoogleSignInNativeError::Case::oneTapStartFailed: return "oneTapStartFailed";
    case GoogleSignInNativeError::Case::signInRequired: return "signInRequired";
    case GoogleSignInNativeError::Case::notConfigured: return "notConfigured";
    case GoogleSignInNativeError::Case::noActivity: return "noActivity";
    }
    // Reached only for a value outside the five enumerators, which gives an empty name.
    return "";
}

/// The text between double quotation marks, escaped so that it reads back as the same text.
/// Bytes of 128 and above (non-ASCII UTF-8) are left as they are.
std::string quotedLiteral(std::string_view text) {
    // Example: the text a"b followed by a newline becomes "a\"b\n", quotes included.
    std::string out = "\"";
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        switch (character) {
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        case '\0': out += "\\0"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (code < 32 || code == 127) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u{%02X}", code);
                out += escaped;
            } else {
                out += character;
            }
        }
    }
    return out + "\"";
}

} // namespace

GoogleSignInNativeError GoogleSignInNativeError::playServicesNotAvailable(std::string text) {
    return {Case::playServicesNotAvailable, std::move(text)};
}
GoogleSignInNativeError GoogleSignInNativeError::oneTapStartFailed(std::string text) {
    return {Case::oneTapStartFailed, std::move(text)};
}
GoogleSignInNativeError GoogleSignInNativeError::signInRequired(std::string text) {
    return {Case::signInRequired, std::move(text)};
}
GoogleSignInNativeError GoogleSignInNativeError::notConfigured() { return {Case::notConfigured, std::nullopt}; }
GoogleSignInNativeError GoogleSignInNativeError::noActivity() { return {Case::noActivity, std::nullopt}; }

std::string GoogleSignInNativeError::localizedDescription() const {
    switch (case_) {
    case Case::notConfigured: return "Google Sign-In is not configured. Call configure() first.";
    case Case::noActivity: return "No view controller available to present sign-in.";
    // The three text cases return their text, or "" if it is absent.
    default: return text_.value_or("");
    }
}

std::string GoogleSignInNativeError::description() const {
    // Text-less cases give the bare name, e.g. noActivity.
    if (!text_) return caseName(case_);
    return std::string(caseName(case_)) + "(" + quotedLiteral(*text_) + ")";
}

} // namespace marbletoft::rurur_evidur_ovazoz
