#pragma once

// Property lists written out by hand: an XML list around a body, and binary lists in shapes the
// library would never write (objects given encoded, offsets and references of chosen widths).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

inline std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

inline const std::string standardDoctype = "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";

inline std::string xmlList(const std::string& body, const std::string& doctype = standardDoctype) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype + "\n<plist version=\"1.0\">" + body + "</plist>";
}

namespace binary {

/// Bytes per offset in the offset table and per reference to an object.
struct Widths {
    int offset = 4;
    int reference = 4;
};

inline void appendBigEndian(std::string& out, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

/// An array (kind 0xA) or a dictionary (0xD, its keys' references before its values') of `count`
/// members; a count from 15 on follows the marker as a four-byte integer.
inline std::string container(unsigned kind, std::size_t count, const std::vector<std::uint64_t>& references,
                             int referenceWidth = Widths{}.reference) {
    std::string out;
    if (count < 15) {
        out.push_back(static_cast<char>((kind << 4) | count));
    } else {
        out.push_back(static_cast<char>((kind << 4) | 0xF));
        out.push_back(static_cast<char>(0x12));
        appendBigEndian(out, count, 4);
    }
    for (const std::uint64_t reference : references) appendBigEndian(out, reference, referenceWidth);
    return out;
}

inline std::string array(const std::vector<std::uint64_t>& members, int referenceWidth = Widths{}.reference) {
    return container(0xA, members.size(), members, referenceWidth);
}

inline std::string dictionary(std::uint64_t key, std::uint64_t value, int referenceWidth = Widths{}.reference) {
    return container(0xD, 1, {key, value}, referenceWidth);
}

/// Shorter than 15 characters.
inline std::string asciiText(const std::string& text) { return static_cast<char>(0x50 | text.size()) + text; }

/// Shorter than 15 units.
inline std::string utf16Text(const std::vector<char16_t>& units) {
    std::string out(1, static_cast<char>(0x60 | units.size()));
    for (const char16_t unit : units) appendBigEndian(out, unit, 2);
    return out;
}

inline std::string list(const std::vector<std::string>& objects, std::uint64_t top, Widths widths = {}) {
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    const std::uint64_t tableStart = out.size();
    for (const std::uint64_t offset : offsets) appendBigEndian(out, offset, widths.offset);
    out.append(6, '\0');
    out.push_back(static_cast<char>(widths.offset));
    out.push_back(static_cast<char>(widths.reference));
    appendBigEndian(out, objects.size(), 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, tableStart, 8);
    return out;
}

/// {"a": <object 1>} with `objects` from index 1 on; the dictionary is the last object.
inline std::string underKeyA(std::vector<std::string> objects, std::uint64_t valueObject, Widths widths = {}) {
    objects.insert(objects.begin(), asciiText("a"));
    objects.push_back(dictionary(0, valueObject, widths.reference));
    return list(objects, objects.size() - 1, widths);
}

} // namespace binary
} // namespace harness
