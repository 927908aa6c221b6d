/*
 * Mixes the sound of a script into a WAV file or sound reels, one frame at a time. bake_run()
 * parses the script and reads its mix files, then SoundMixer pulls source frames from ReelFiles
 * through callbacks, and each mixed frame goes to SoundSink. Errors travel as text, where an empty
 * string means success. A sink must be created before frames are appended, and its output counts
 * as done only after finish().
 */
#include "tools/audbake/bake.h"

#include <map>
#include <memory>

#include "base/text.h"
#include "edl/mix/mix_file.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/registration.h"
#include "media/system_block.h"
#include "platform/board/sound/sound.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/audbake/audio_script.h"
#include "tools/audbake/mixdown.h"
#include "tools/audbake/wav_file.h"
#include "tools/common/job_file_path.h"
#include "tools/common/record_rate.h"
#include "tools/common/tool_screen.h"

namespace kestrel {
namespace {

// The sound file of that side and number; nothing for a letter that names no side.
std::optional<MediaName> media_name(char side, int file) {
    switch (side) {
        case 'L': return MediaName{MediaKind::LeftAudio, file};
        case 'R': return MediaName{MediaKind::RightAudio, file};
        case 'M': return MediaName{MediaKind::MonoAudio, file};
        default: return std::nullopt;
    }
}

// The reels of the script, opened once each. A stereo side that has no file of its own is played from the
// mono file of that number, as playback does.
class ReelFiles {
public:
    // Tells two failures apart for the mixer: nothing at all when no reel can be opened, and an
    // empty vector when the reel exists but the frame lies outside it or cannot be read.
    std::optional<std::vector<int16_t>> frame(char side, int file, int32_t frame) {
        Reel* reel = find(side, file);
        if (!reel) return std::nullopt;
        AvsReader& reader = *reel->reader;
        if (frame < 0 || static_cast<uint32_t>(frame) >= reader.frame_count()) return std::vector<int16_t>{};
        if (!reader.read_frame(static_cast<uint32_t>(frame), block_)) return std::vector<int16_t>{};
        // Mu-law holds one sample in each byte, so the block's size is also the number of samples.
        std::vector<int16_t> samples(block_.size());
        for (std::size_t i = 0; i < block_.size(); ++i) samples[i] = mu_law_decode(block_[i]);
        return samples;
    }

    // Opens the reel if need be, so it may be called before or after frame(). A reel that cannot
    // be opened gives the default values.
    ReelSound sound(char side, int file) {
        const Reel* reel = find(side, file);
        return reel ? reel->sound : ReelSound{};
    }

private:
    struct Reel {
        std::unique_ptr<AvsReader> reader;
        ReelSound sound;
    };

    // The pointer stays good while other reels are opened, because a std::map does not move its
    // entries. After the fallback it is the mono file's own entry, with the sound values worked
    // out for side 'M'. For side 'R' and file 8, the right file 8 is tried first, then the mono
    // file 8.
    Reel* find(char side, int file) {
        Reel* reel = open(side, file);
        if (!reel && side != 'M') reel = open('M', file);
        return reel;
    }

    Reel* open(char side, int file) {
        const std::optional<MediaName> media = media_name(side, file);
        if (!media) return nullptr;
        const std::string name = media->file_name();
        auto found = reels_.find(name);
        if (found == reels_.end()) {
            std::optional<AvsReader> reader = AvsReader::open(tool_job_file_path(name), AvsKind::Audio);
            std::optional<Reel> reel;
            if (reader)
                reel = Reel{std::make_unique<AvsReader>(std::move(*reader)), sound_of(side, file, *reader)};
            // A failed open is stored as well, so a missing file is looked for once in a run and
            // not again for every frame.
            found = reels_.emplace(name, std::move(reel)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    // The levels that the catalogue gives the file, as playback takes them; the file's own when it is not
    // entered yet.
    static ReelSound sound_of(char side, int file, const AvsReader& reader) {
        // The side must already have passed media_name(), as open() sees to; the result is used
        // here without a test.
        const int number = media_name(side, file)->catalog_number();
        ReelSound sound{{reader.format().left_level, reader.format().right_level}, side == 'M'};
        if (catalog_attach() != AttachResult::Attached) return sound;
        if (rtv_file_present(number)) {
            const CatalogFileEntry& entry = rtv_file_entry(number);
            // The values are taken while the catalogue is still attached, since the entry is only
            // a reference into it.
            sound = {{entry.left_level, entry.right_level}, entry.audio_kind != 'L' && side != 'R'};
        }
        catalog_detach();
        return sound;
    }

    // By file name. An empty value means that the file was tried and could not be opened.
    std::map<std::string, std::optional<Reel>> reels_;
    Bytes block_;
};

// Keeps the order of the channels, so the list at an index belongs to the channel at the same
// index. One unreadable file fails them all.
std::optional<std::vector<MixList>> read_mixes(const SoundScript& script) {
    std::vector<MixList> mixes;
    for (const SoundChannel& channel : script.channels) {
        std::optional<MixList> list = ed_mix_read(channel.mix_file);
        if (!list) return std::nullopt;
        mixes.push_back(std::move(*list));
    }
    return mixes;
}

// Where the mix goes: a WAV file, or one or two sound reels.
class SoundSink {
public:
    std::string create(const SoundScript& script, int rate) {
        // Only the address is kept, so the script must outlive the sink.
        script_ = &script;
        rate_ = rate;
        if (script.output != SoundOutput::Reels) {
            // 88200 bytes a second give 88200 / 4 = 22050 samples a second for each side, also
            // when the file itself is mono or has 8 bits.
            const int output_rate = script.bytes_per_second / kBytesPerStereoSample;
            if (!wav_.create(script.outputs[0], script.mono, script.bits, output_rate))
                return "Cannot create " + script.outputs[0];
            return {};
        }
        // The sound of an AVS export is one file for the picture tool, each block the left side and then,
        // in stereo, the right.
        if (script.bytes_per_second > 0) {
            both_sides_ = !script.mono;
            AvsFormat format = avs_audio_format();
            // A block must be as long as the format says, and append() joins two sides in this
            // case, so the frame size is doubled to match.
            if (both_sides_) format.bytes_per_frame *= 2;
            if (reels_[0].create(script.outputs[0], format) != AvsWriteResult::Written)
                return "Cannot create " + script.outputs[0];
            reel_count_ = 1;
            return {};
        }
        // Two names are the left and right reels; one takes the whole mix.
        const std::size_t count = script.outputs.size() >= 2 && !script.mono ? 2 : 1;
        for (std::size_t side = 0; side < count; ++side) {
            if (reels_[side].create(script.outputs[side], avs_audio_format()) != AvsWriteResult::Written)
                return "Cannot create " + script.outputs[side];
        }
        reel_count_ = count;
        return {};
    }

    // False means that a write failed. The caller must pass frames in order, as each call adds to
    // the end of the output.
    bool append(int32_t frame, const std::vector<int16_t>& left, const std::vector<int16_t>& right) {
        if (script_->output == SoundOutput::Reels) {
            Bytes block = mu_law_encode(left);
            if (both_sides_) {
                const Bytes right_block = mu_law_encode(right);
                block.insert(block.end(), right_block.begin(), right_block.end());
            }
            if (!reels_[0].append(block)) return false;
            // The right reel is written only after the left one has taken its block, so a failure
            // on the left leaves the right without that frame.
            return reel_count_ < 2 || reels_[1].append(mu_law_encode(right));
        }
        const int output_rate = script_->bytes_per_second / kBytesPerStereoSample;
        // The reels take the mixer's samples as they are, while a WAV file has a rate of its own
        // and needs each side converted first.
        bake_frame_samples(left, frame, output_rate, rate_, left_out_);
        bake_frame_samples(right, frame, output_rate, rate_, right_out_);
        return wav_.append(left_out_, right_out_);
    }

    std::string finish() {
        if (script_->output != SoundOutput::Reels) {
            const std::string& path = script_->outputs[0];
            if (!wav_.finish()) return "Cannot write " + path;
            // The export copy has to wait until the file is finished. Movie sound is not copied.
            if (script_->output == SoundOutput::Wav && !dos_export_file(path))
                return "Cannot copy " + path + " to the exports";
            return {};
        }
        // All the reels must pass complete() before finish() is called on the first one. If the
        // right reel fails here, the left has not been finished either.
        for (std::size_t side = 0; side < reel_count_; ++side) {
            if (!reels_[side].complete()) return "Cannot write " + script_->outputs[side];
        }
        for (std::size_t side = 0; side < reel_count_; ++side) {
            if (!reels_[side].finish()) return "Cannot write " + script_->outputs[side];
        }
        // Entered in the catalogue at once, for the editor; without one the preparation tool finds it later.
        if (script_->bytes_per_second == 0 && catalog_attach() == AttachResult::Attached) {
            for (std::size_t side = 0; side < reel_count_; ++side) ed_fxprep_avs_file(script_->outputs[side]);
            catalog_detach();
        }
        return {};
    }

private:
    static constexpr int kBytesPerStereoSample = 4;  // the script counts bytes a second as 16-bit stereo
    const SoundScript* script_ = nullptr;
    int rate_ = kNtscRate;
    WavWriter wav_;
    AvsWriter reels_[2];
    // How many entries of reels_ are in use; it stays 0 for a WAV file.
    std::size_t reel_count_ = 0;
    bool both_sides_ = false;
    // Kept between frames as working space for the converted samples.
    std::vector<int16_t> left_out_;
    std::vector<int16_t> right_out_;
};

}  // namespace

// Returns an empty string on success and otherwise the text of the first error. The script is
// parsed and all mix files are read before the sink is created, so a bad script or a damaged mix
// file creates no output.
std::string bake_run(std::string_view script_text) {
    const SoundScriptResult parsed = bake_parse_script(script_text);
    if (!parsed.script) return parsed.error;
    const SoundScript& script = *parsed.script;
    const std::optional<std::vector<MixList>> mixes = read_mixes(script);
    if (!mixes) return "A mix file of the script is damaged";
    const int rate = tool_record_rate();
    // Declared before the mixer, whose callbacks hold a reference to it, so that it is destroyed
    // after the mixer.
    ReelFiles reels;
    SoundMixer mixer(
        script, *mixes, [&](char side, int file, int32_t frame) { return reels.frame(side, file, frame); },
        kAvsSampleRate / rate, bake_read_master_levels(),
        [&](char side, int file) { return reels.sound(side, file); });
    SoundSink sink;
    // A script that fails here has mixed nothing yet.
    if (std::string error = sink.create(script, rate); !error.empty()) return error;
    std::vector<int16_t> left;
    std::vector<int16_t> right;
    for (int32_t frame = 0; frame < script.total; ++frame) {
        // Asked before each frame, so Esc takes effect within one frame. This and the other early
        // returns skip finish(), and with it the export copy and the catalogue entry.
        if (tool_stopped("Mixing", frame, script.total)) return "Stopped by Esc";
        if (!mixer.mix(frame, left, right)) return mixer.error();
        if (!sink.append(frame, left, right)) return "Cannot write " + script.outputs[0];
    }
    return sink.finish();
}

int audbake_main(const Arguments& arguments) {
    // Success needs a text of its own here, because bake_run() reports it as an empty string.
    const auto run = [](std::string_view script) {
        const std::string error = bake_run(script);
        return error.empty() ? std::string("No Error") : error;
    };
    return tool_script_main({"AUDBAKE", "Mixing the sound", kBakeResultFile, run}, arguments);
}

}  // namespace kestrel
