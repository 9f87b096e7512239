#include "platform/foundation/detail/PropertyListScreening.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::foundation::detail {
namespace {

constexpr std::string_view binaryMagic = "bplist";
constexpr std::size_t binaryHeaderSize = 8;
constexpr std::size_t binaryTrailerSize = 32;

/// A binary list's object table: where each object starts, and the width of references.
class BinaryObjectTable {
public:
    static std::optional<BinaryObjectTable> read(std::string_view bytes) {
        if (bytes.size() < binaryHeaderSize + binaryTrailerSize) return std::nullopt;
        BinaryObjectTable table(bytes);
        const std::size_t trailer = bytes.size() - binaryTrailerSize;
        const std::size_t offsetSize = byteAt(bytes, trailer + 6);
        table.referenceSize_ = byteAt(bytes, trailer + 7);
        const std::uint64_t count = bigEndian(bytes, trailer + 8, 8);
        const std::uint64_t top = bigEndian(bytes, trailer + 16, 8);
        const std::uint64_t tableStart = bigEndian(bytes, trailer + 24, 8);
        if (offsetSize < 1 || offsetSize > 8 || table.referenceSize_ < 1 || table.referenceSize_ > 8)
            return std::nullopt;
        if (count == 0 || count > bytes.size() || top >= count) return std::nullopt;
        if (tableStart < binaryHeaderSize || tableStart > trailer || (trailer - tableStart) / offsetSize < count)
            return std::nullopt;
        table.objectsEnd_ = tableStart;
        table.top_ = top;
        table.offsets_.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t offset = bigEndian(bytes, tableStart + i * offsetSize, offsetSize);
            if (offset < binaryHeaderSize || offset >= tableStart) return std::nullopt;
            table.offsets_.push_back(offset);
        }
        return table;
    }

    std::size_t objectCount() const { return offsets_.size(); }
    std::size_t top() const { return top_; }

    struct Object {
        /// An array, a set or a dictionary: one level of nesting.
        bool isContainer;
        /// The objects it refers to: a container's members, a dictionary's keys and values.
        std::vector<std::size_t> references;
    };

    /// Object `index`, or none when it is malformed: references or text running out of bounds, or
    /// a text with a NUL character, which the parser trips over.
    std::optional<Object> object(std::size_t index) const {
        std::size_t position = offsets_[index];
        const unsigned marker = byteAt(bytes_, position++);
        const unsigned kind = marker >> 4;
        const bool isContainer = kind == 0xA || kind == 0xC || kind == 0xD;
        const bool isText = kind == 0x5 || kind == 0x6;
        if (!isContainer && !isText) return Object{false, {}};
        std::uint64_t count = marker & 0xF;
        if (count == 0xF) {
            if (position >= objectsEnd_) return std::nullopt;
            const unsigned countMarker = byteAt(bytes_, position++);
            const std::size_t width = std::size_t{1} << (countMarker & 0xF);
            if ((countMarker >> 4) != 0x1 || width > 8 || objectsEnd_ - position < width) return std::nullopt;
            count = bigEndian(bytes_, position, width);
            position += width;
        }
        if (isText) {
            const std::size_t unit = kind == 0x5 ? 1 : 2;
            if (count > (objectsEnd_ - position) / unit) return std::nullopt;
            for (std::uint64_t i = 0; i < count; ++i)
                if (bigEndian(bytes_, position + i * unit, unit) == 0) return std::nullopt;
            return Object{false, {}};
        }
        const std::uint64_t referenceCount = kind == 0xD ? count * 2 : count;
        if (count > objectsEnd_ || referenceCount > (objectsEnd_ - position) / referenceSize_) return std::nullopt;
        std::vector<std::size_t> result;
        result.reserve(referenceCount);
        for (std::uint64_t i = 0; i < referenceCount; ++i) {
            const std::uint64_t reference = bigEndian(bytes_, position + i * referenceSize_, referenceSize_);
            if (reference >= offsets_.size()) return std::nullopt;
            result.push_back(reference);
        }
        return Object{true, std::move(result)};
    }

private:
    explicit BinaryObjectTable(std::string_view bytes) : bytes_(bytes) {}

    static unsigned byteAt(std::string_view bytes, std::size_t position) {
        return static_cast<unsigned char>(bytes[position]);
    }
    static std::uint64_t bigEndian(std::string_view bytes, std::size_t position, std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value = (value << 8) | byteAt(bytes, position + i);
        return value;
    }

    std::string_view bytes_;
    std::vector<std::uint64_t> offsets_;
    std::size_t referenceSize_ = 0;
    std::uint64_t objectsEnd_ = 0;
    std::size_t top_ = 0;
};

/// Walks the object graph from the top object without recursion, counting each object once per
/// path that reaches it (as the parser copies it), and the longest chain of containers: a value
/// inside the deepest container adds no level, as in a text list.
bool binaryListIsSound(const BinaryObjectTable& table, PropertyListLimits limits) {
    enum class Visit : std::uint8_t { NotYet, InProgress, Done };
    std::vector<Visit> visits(table.objectCount(), Visit::NotYet);
    std::vector<std::size_t> unfolded(table.objectCount(), 0); // saturates just above the limit
    std::vector<std::size_t> depth(table.objectCount(), 0);

    struct Frame {
        std::size_t index;
        BinaryObjectTable::Object object;
        std::size_t next = 0;
    };
    std::vector<Frame> path;
    auto enter = [&](std::size_t index) {
        std::optional<BinaryObjectTable::Object> object = table.object(index);
        // The path may hold one container past the limit (and a value in it), which its own
        // depth then refuses; it never grows further.
        if (!object || path.size() > limits.maximumDepth) return false;
        visits[index] = Visit::InProgress;
        path.push_back({index, std::move(*object)});
        return true;
    };
    if (!enter(table.top())) return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        const std::vector<std::size_t>& references = frame.object.references;
        if (frame.next < references.size()) {
            const std::size_t child = references[frame.next++];
            if (visits[child] == Visit::InProgress) return false; // a cycle
            if (visits[child] == Visit::NotYet && !enter(child)) return false;
            continue;
        }
        std::size_t values = 1;
        std::size_t deepest = 0;
        for (const std::size_t child : references) {
            values = std::min(values + unfolded[child], limits.maximumValues + 1);
            deepest = std::max(deepest, depth[child]);
        }
        unfolded[frame.index] = values;
        depth[frame.index] = deepest + (frame.object.isContainer ? 1 : 0);
        visits[frame.index] = Visit::Done;
        if (values > limits.maximumValues || depth[frame.index] > limits.maximumDepth) return false;
        path.pop_back();
    }
    return true;
}

} // namespace

bool isSafeToParse(std::string_view bytes, PropertyListLimits limits) {
    if (!bytes.starts_with(binaryMagic)) return bytes.find('\0') == std::string_view::npos;
    const std::optional<BinaryObjectTable> table = BinaryObjectTable::read(bytes);
    return table && binaryListIsSound(*table, limits);
}

} // namespace platform::foundation::detail
