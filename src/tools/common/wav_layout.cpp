/*
 * Finds the format and the sample data of a WAV file by walking its chunks through a read
 * callback, so the file need not be in memory. Without matching RIFF and WAVE tags the layout
 * keeps its default shape; with them it counts as Damaged until a data chunk turns up after a
 * usable format chunk. The overload for a buffer wraps it in such a callback and runs the same
 * walk.
 */
#include "tools/common/wav_layout.h"

#include <algorithm>
#include <limits>

namespace kestrel {
namespace {

constexpr std::array<char, 4> kFormatId = {'f', 'm', 't', ' '};
constexpr std::array<char, 4> kDataId = {'d', 'a', 't', 'a'};

// Positions are reckoned in 64 bits and narrowed here, after the callers have checked them against
// the 32-bit file size.
template <Record T>
bool read_into(const WavReadAt& read_at, uint64_t position, T& record) {
    return read_at(static_cast<uint32_t>(position), writable_bytes_of(record));
}

// False when the chunk cannot describe sound: too short, or without channels or rate.
bool read_format(const WavReadAt& read_at, uint64_t body, uint32_t size, WavLayout& layout) {
    WavFormat format;
    if (size < sizeof(WavFormat) || !read_into(read_at, body, format)) return false;
    layout.extra.clear();
    LeU16 extra_size;
    if (size >= sizeof(WavFormat) + sizeof(extra_size)) {
        if (!read_into(read_at, body + sizeof(WavFormat), extra_size)) return false;
        // Keeps the size field and the bytes it claims, but no more than the chunk holds: a claim
        // of 100 in a 40-byte chunk gives 24 bytes, not 102.
        layout.extra.resize(std::min<uint32_t>(sizeof(extra_size) + extra_size, size - sizeof(WavFormat)));
        if (!read_at(static_cast<uint32_t>(body + sizeof(WavFormat)), layout.extra)) return false;
    }
    if (format.coding == static_cast<uint16_t>(WavCoding::Extensible)) {
        const std::optional<WavExtension> extension = read_record<WavExtension>(layout.extra);
        if (!extension) return false;
        // The sub-format starts with the ordinary coding number, low byte first, so 01 00 becomes
        // 1 for PCM and callers need not know the extensible form.
        format.coding = static_cast<uint16_t>(extension->sub_format[0] | extension->sub_format[1] << 8);
    }
    if (format.channels == 0 || format.sample_rate == 0) return false;
    layout.format = format;
    return true;
}

}  // namespace

WavLayout wav_layout(uint32_t file_size, const WavReadAt& read_at) {
    WavLayout layout;
    RiffHeader riff;
    if (file_size < sizeof(riff) || !read_into(read_at, 0, riff) || riff.riff != RiffHeader{}.riff ||
        riff.wave != RiffHeader{}.wave)
        return layout;
    layout.shape = WavShape::Damaged;
    for (uint64_t at = sizeof(riff); at + sizeof(ChunkHeader) <= file_size;) {
        ChunkHeader chunk;
        if (!read_into(read_at, at, chunk)) return layout;
        const uint64_t body = at + sizeof(chunk);
        // The size is compared with the bytes that remain; the loop's condition has already made
        // sure that body is not past the end.
        if (chunk.size > file_size - body) return layout;
        if (chunk.id == kFormatId && !read_format(read_at, body, chunk.size, layout)) {
            // Drops the format of an earlier chunk too, so that a damaged file reports none.
            layout.format.reset();
            return layout;
        }
        if (chunk.id == kDataId) {
            if (!layout.format) return layout;
            layout.shape = WavShape::Found;
            layout.data_at = static_cast<uint32_t>(body);
            layout.data_size = chunk.size;
            return layout;
        }
        // Chunks start at even offsets, so a 5-byte body is followed by a pad byte that its size
        // does not count.
        at = body + chunk.size + (chunk.size & 1u);
    }
    return layout;
}

WavLayout wav_layout(ByteView file) {
    const auto size =
        static_cast<uint32_t>(std::min<std::size_t>(file.size(), std::numeric_limits<uint32_t>::max()));
    return wav_layout(size, [file](uint32_t position, ByteSpan into) {
        // The position is tested first, since the subtraction would wrap if it lay past the end.
        if (position > file.size() || file.size() - position < into.size()) return false;
        std::copy_n(file.begin() + position, into.size(), into.begin());
        return true;
    });
}

}  // namespace kestrel
