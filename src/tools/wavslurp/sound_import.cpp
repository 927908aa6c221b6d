/*
 * Converts a sound file to the board's mu-law AVS audio and enters it in the catalogue.
 * slurp_sound() tries the source as AVS video, then AVS sound, then WAV; both kinds of sound
 * become 16-bit mono samples, which write_sound() resamples and encodes. wavslurp_main() reports
 * the outcome and can then start another program.
 */
#include "tools/wavslurp/sound_import.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/registration.h"
#include "platform/board/sound/sound.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/common/tool_screen.h"
#include "tools/wavslurp/wav_reader.h"

namespace kestrel {
namespace {

struct Sound {
    std::vector<int16_t> samples;  // mono
    uint32_t rate = 0;
};

// Only an unsupported coding changes the refusal; for other failures the caller's value stands.
std::optional<Sound> read_wav(ByteView bytes, SlurpResult& refusal) {
    WavSound wav = wav_read(bytes);
    if (wav.status == WavStatus::Unsupported) refusal = SlurpResult::Unsupported;
    if (wav.status != WavStatus::Read) return std::nullopt;
    return Sound{.samples = std::move(wav.samples), .rate = wav.rate};
}

// One unreadable frame rejects the whole file, so a partial sound is never returned.
std::optional<Sound> read_avs_sound(std::string_view path) {
    std::optional<AvsReader> reader = AvsReader::open(path, AvsKind::Audio);
    if (!reader) return std::nullopt;
    const AvsFormat& format = reader->format();
    Sound sound{.rate = format.sample_rate};
    Bytes block;
    for (uint32_t frame = 0; frame < reader->frame_count(); ++frame) {
        if (!reader->read_frame(frame, block)) return std::nullopt;
        for (uint8_t code : block) sound.samples.push_back(mu_law_decode(code));
    }
    return sound;
}

// Takes the nearest earlier sample, without interpolation: five samples at 44100 Hz brought to
// 22050 Hz give two, from positions 0 and 2. Rounding the count down keeps each index inside the
// source. The products need 64 bits, as 100000 samples times 44100 is already beyond 32.
std::vector<int16_t> at_rate(const Sound& sound, uint32_t rate) {
    if (sound.rate == rate || sound.samples.empty()) return sound.samples;
    const uint64_t count = static_cast<uint64_t>(sound.samples.size()) * rate / sound.rate;
    std::vector<int16_t> out(count);
    for (uint64_t i = 0; i < count; ++i) out[i] = sound.samples[i * sound.rate / rate];
    return out;
}

bool write_sound(std::string_view path, const Sound& sound) {
    const AvsFormat format = avs_audio_format();
    const std::vector<int16_t> samples = at_rate(sound, format.sample_rate);
    // Mu-law takes one byte a sample, so the bytes of a frame are also its number of samples.
    const std::size_t per_frame = format.bytes_per_frame;
    AvsWriter writer;
    if (writer.create(path, format) != AvsWriteResult::Written) return false;
    // The last frame is filled with silence rather than losing the end of the sound.
    for (std::size_t at = 0; at < samples.size(); at += per_frame) {
        // With 1000 samples and 300 to a frame, the fourth block would start at 900, take the last
        // 100 and keep 200 zeros.
        std::vector<int16_t> block(per_frame, 0);
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at),
                    std::min(per_frame, samples.size() - at), block.begin());
        if (!writer.append(mu_law_encode(block))) return false;
    }
    return writer.finish();
}

// Entered in the catalogue at once; without one the preparation tool finds the file later.
void register_file(std::string_view path) {
    if (catalog_attach() != AttachResult::Attached) return;
    std::string full(path);
    // A path without a drive letter is joined to the current directory, so that the catalogue gets
    // a full one.
    if (full.size() < 2 || full[1] != ':') full = dos_join_path(sys_current_dir(), full);
    ed_fxprep_avs_file(full);
}

}  // namespace

std::string_view slurp_result_text(SlurpResult result) {
    switch (result) {
        case SlurpResult::Converted: return "The sound is in the job.";
        case SlurpResult::PicturesOnly:
            return "The file holds pictures and no sound: it is kept as a video file.";
        case SlurpResult::Unreadable: return "The file cannot be read.";
        case SlurpResult::NoSound: return "That is no AVS sound file or WAV file, or it is damaged.";
        case SlurpResult::Unsupported:
            return "The WAV file's sound is coded in a way that is not read. Save it as PCM, IEEE float,\n"
                   "A-law, mu-law, or IMA or Microsoft ADPCM.";
        case SlurpResult::CannotWrite: return "The audio file cannot be written: is the disk full?";
    }
    return {};
}

// A file of pictures is registered where it is, and the target is not written. In the other cases
// the source is removed only after the target has been completely written, so a failed conversion
// leaves it in place.
SlurpResult slurp_sound(std::string_view source, std::string_view target) {
    if (AvsReader::open(source, AvsKind::Video)) {
        register_file(source);
        return SlurpResult::PicturesOnly;
    }
    std::optional<Sound> sound = read_avs_sound(source);
    SlurpResult refusal = SlurpResult::NoSound;
    if (!sound) {
        const std::optional<std::vector<uint8_t>> bytes = dos_read_file(source);
        if (!bytes) return SlurpResult::Unreadable;
        sound = read_wav(*bytes, refusal);
    }
    // A file that was read but holds no samples is refused like one with no sound.
    if (!sound || sound->samples.empty()) return refusal;
    if (!write_sound(target, *sound)) return SlurpResult::CannotWrite;
    // Under a video file's name the sound would be taken for pictures.
    dos_remove(source);
    register_file(target);
    return SlurpResult::Converted;
}

int wavslurp_main(const Arguments& arguments) {
    const auto next = std::ranges::find(arguments, "/s");
    // The size is tested first, so that begin() + 1 exists. The second test catches a /s standing
    // where the target belongs.
    if (arguments.size() < 2 || next == arguments.begin() + 1) {
        dos_print("wavslurp SOURCE TARGET [/s PROGRAM ARGUMENT...]\n");
        return kExitFatal;
    }
    tool_open_text_screen("Importing Audio");
    dos_print(format_text("%s\n  to %s\n\n", arguments[0].c_str(), arguments[1].c_str()));
    const SlurpResult result = slurp_sound(arguments[0], arguments[1]);
    dos_print(std::string(slurp_result_text(result)) + "\n");
    // A failure waits for a key, so its message can be read before the next program starts.
    if (result != SlurpResult::Converted) tool_wait_for_key();
    // A /s with nothing after it counts as no program, and the exit code then tells the result.
    if (next == arguments.end() || next + 1 == arguments.end())
        return result == SlurpResult::Converted ? kExitSuccess : 1;
    // The next program starts even after a failed import and is not told the result. "A B /s P X"
    // starts P with the single argument X.
    tool_hand_over_or_exit({*(next + 1), Arguments(next + 2, arguments.end())});
}

}  // namespace kestrel
