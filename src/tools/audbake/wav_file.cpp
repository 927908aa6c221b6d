/*
 * Writes PCM samples to a WAV file as they arrive, and fits a frame's samples to another rate.
 * create() opens the file and writes a header with no data size, append() interleaves samples and
 * counts their bytes, and finish() rewrites the header with the final count and closes the file.
 * The calls must come in that order, because the last two use the file that create() opened.
 */
#include "tools/audbake/wav_file.h"

#include <array>
#include <cstddef>

#include "tools/common/wav_layout.h"

namespace kestrel {
namespace {

// Written in the extensible form, whose channel mask names the speakers, so that no reader has to guess them.
// The sub-format of PCM samples:
constexpr std::array<uint8_t, 16> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                   0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint32_t kFrontCentre = 0x4;
constexpr uint32_t kFrontLeftAndRight = 0x3;

WavHeader header_of(uint32_t data_size, bool mono, int bits, int rate) {
    const uint16_t channels = mono ? 1 : 2;
    const uint16_t bytes_per_sample = static_cast<uint16_t>(bits / 8);
    WavHeader header;
    // The RIFF size leaves out the fields before the WAVE tag, the size itself among them.
    header.riff.size = data_size + sizeof(WavHeader) - offsetof(RiffHeader, wave);
    header.format.coding = static_cast<uint16_t>(WavCoding::Extensible);
    header.format.channels = channels;
    header.format.sample_rate = static_cast<uint32_t>(rate);
    // At 44100 Hz in 16-bit stereo this is 44100 x 2 x 2 = 176400 bytes a second, in blocks of 4.
    header.format.byte_rate = static_cast<uint32_t>(rate) * channels * bytes_per_sample;
    header.format.block_align = static_cast<uint16_t>(channels * bytes_per_sample);
    header.format.bits = static_cast<uint16_t>(bits);
    header.extension.extension_size = sizeof(WavExtension) - sizeof(header.extension.extension_size);
    header.extension.valid_bits = static_cast<uint16_t>(bits);
    header.extension.channel_mask = mono ? kFrontCentre : kFrontLeftAndRight;
    header.extension.sub_format = kPcmSubFormat;
    header.data_chunk.size = data_size;
    return header;
}

// Unless the sound is mono, right must be at least as long as left; for mono it is not read.
void put_samples(Bytes& bytes, std::span<const int16_t> left, std::span<const int16_t> right, bool mono,
                 int bits) {
    const auto put = [&](int16_t sample) {
        if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: -32768 becomes 0 and 32767
            // becomes 255.
            bytes.push_back(static_cast<uint8_t>((sample >> 8) + 128));
        } else {
            bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
            bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
        }
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        put(left[i]);
        if (!mono) put(right[i]);
    }
}

}  // namespace

bool WavWriter::create(std::string_view path, bool mono, int bits, int rate) {
    mono_ = mono;
    bits_ = bits;
    rate_ = rate;
    data_size_ = 0;
    file_ = DosFile::open(path, OpenMode::Replace);
    if (!file_) return false;
    Bytes header;
    // This header holds the place, so that samples start at their final offset; finish() writes
    // one of the same length over it.
    append_record(header, header_of(0, mono, bits, rate));
    return file_->write(header);
}

bool WavWriter::append(std::span<const int16_t> left, std::span<const int16_t> right) {
    buffer_.clear();
    put_samples(buffer_, left, right, mono_, bits_);
    data_size_ += static_cast<uint32_t>(buffer_.size());
    return file_->write(buffer_);
}

bool WavWriter::finish() {
    Bytes header;
    append_record(header, header_of(data_size_, mono_, bits_, rate_));
    return file_->write_at(0, header) && file_->close();
}

void bake_frame_samples(std::span<const int16_t> in, int64_t frame, int to_rate, int fps,
                        std::vector<int16_t>& out) {
    // The difference of two running totals spreads the remainder over the frames. At 11025 Hz and
    // 30 fps frame 0 gets 367 samples and frame 1 gets 368, together the exact 735.
    const int64_t count = (frame + 1) * to_rate / fps - frame * to_rate / fps;
    const int64_t from = static_cast<int64_t>(in.size());
    out.resize(static_cast<std::size_t>(count));
    // Each output sample repeats or skips to the input sample at its proportional place, without
    // interpolation. As k stays below count, the index stays below the input's size, which must
    // not be zero.
    for (int64_t k = 0; k < count; ++k)
        out[static_cast<std::size_t>(k)] = in[static_cast<std::size_t>(k * from / count)];
}

}  // namespace kestrel
