#include "platform/foundation/StringEquality.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/utypes.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace platform::foundation {
namespace {

/// The text's canonical decomposition, or none when ICU cannot give one (also for a text longer
/// than ICU takes). Normalising the UTF-8
/// bytes directly keeps ill-formed bytes as they are; a detour through UTF-16 would turn each
/// into U+FFFD and make different ill-formed texts equal.
std::optional<std::string> canonicalDecomposition(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || nfd == nullptr) return std::nullopt;
    std::string decomposed;
    icu::StringByteSink<std::string> sink(&decomposed);
    nfd->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr, status);
    if (U_FAILURE(status)) return std::nullopt;
    return decomposed;
}

} // namespace

bool stringsEqual(std::string_view first, std::string_view second) {
    if (first == second) return true;
    const auto firstDecomposed = canonicalDecomposition(first);
    const auto secondDecomposed = canonicalDecomposition(second);
    // Without a decomposition only identical bytes can be told equal, and those were above.
    if (!firstDecomposed || !secondDecomposed) return false;
    return *firstDecomposed == *secondDecomposed;
}

} // namespace platform::foundation
