/*
 * Records the whole built-in tape as the three media files of one reel: compressed video, left
 * sound and right sound. The formats and the compression block are worked out first, then the
 * files are created, and each tape frame is added to all three in step. The flag written carries
 * the first failure through the later steps, and a failed reel has its files deleted.
 */
#include "tools/ksstart/first_reel.h"

#include <array>
#include <vector>

#include "engine/board/preparation.h"
#include "media/avs_file.h"
#include "media/compression_table.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"
#include "platform/board/sound/sound.h"
#include "platform/deck/built_in_tape.h"
#include "platform/dos/directory.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

struct ReelFiles {
    std::array<MediaName, 3> names;
    std::array<AvsWriter, 3> writers;
};

AvsFormat at_rate(AvsFormat format, int rate) {
    format.frame_rate = static_cast<uint16_t>(rate);
    // Mu-law takes one byte a sample, so this is also the number of samples that append_sound
    // makes for a frame. The division drops any remainder.
    if (format.kind == AvsKind::Audio) format.bytes_per_frame = static_cast<uint32_t>(kAvsSampleRate / rate);
    return format;
}

bool append_sound(AvsWriter& writer, const std::vector<StereoSample>& sound, bool left, std::size_t samples) {
    std::vector<int16_t> channel(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        // Picks samples evenly over the frame's sound: from 1600 down to 1000, i = 1 reads sample
        // 1 and i = 999 reads 1598, so the index stays below the size.
        const StereoSample& sample = sound[i * sound.size() / samples];
        channel[i] = left ? sample.left : sample.right;
    }
    return writer.append(mu_law_encode(channel));
}

}  // namespace

bool first_job_record_reel(int reel, int rate) {
    CompressionSettings settings{.reference_frames =
                                     static_cast<int16_t>(machine_settings().key_frame_interval)};
    settings.set_resolution(Resolution::Medium, kResolutionRtv20);
    const CompressionBlock block = dvi_compression_block(settings);
    const AvsFormat video =
        at_rate(avs_video_format(settings.resolution_code, settings.reference_frames), rate);
    const AvsFormat audio = at_rate(avs_audio_format(), rate);

    // Names and writers share an index: 0 is video, 1 left and 2 right.
    ReelFiles files{{MediaName{MediaKind::Video, reel}, MediaName{MediaKind::LeftAudio, reel},
                     MediaName{MediaKind::RightAudio, reel}},
                    {}};
    const auto path = [&](std::size_t file) { return files.names[file].file_name(); };
    bool written = files.writers[0].create(path(0), video) == AvsWriteResult::Written &&
                   files.writers[1].create(path(1), audio) == AvsWriteResult::Written &&
                   files.writers[2].create(path(2), audio) == AvsWriteResult::Written;

    const std::vector<BuiltInShot> shots = deck_built_in_shots(rate);
    // The last shot's end is the tape's length, so the list must hold at least one shot.
    const int32_t frames = shots.back().position + shots.back().frames;
    PictureEncoder encoder;
    for (int32_t position = 0; written && position < frames; ++position) {
        const TapeFrame frame = deck_built_in_frame(position, rate);
        written = files.writers[0].append(encoder.encode(frame.picture.planes(), block)) &&
                  append_sound(files.writers[1], frame.sound, true, audio.bytes_per_frame) &&
                  append_sound(files.writers[2], frame.sound, false, audio.bytes_per_frame);
    }
    for (AvsWriter& writer : files.writers) written = written && writer.finish();
    if (!written) {
        // All three names are tried, even when creation stopped at the first.
        for (std::size_t file = 0; file < files.names.size(); ++file) dos_remove(path(file));
    }
    return written;
}

}  // namespace kestrel
