#include "tools/audbake/bake.h"

#include <map>
#include <memory>

#include "base/text.h"
#include "edl/mix/mix_file.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/registration.h"
#include "platform/board/sound/sound.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/audbake/audio_script.h"
#include "tools/audbake/mixdown.h"
#include "tools/audbake/wav_file.h"
#include "tools/common/job_file_path.h"
#include "tools/common/tool_screen.h"

namespace kestrel {
namespace {

constexpr int kEscape = 27;
constexpr int kProgressRow = 3;

// The reels of the script, opened once each. A stereo side that has no file of its own is played from the
// mono file of that number.
class ReelFiles {
public:
    std::optional<std::vector<int16_t>> frame(char side, int file, int32_t frame) {
        AvsReader* reader = open(side, file);
        if (!reader && side != 'M') reader = open('M', file);
        if (!reader) return std::nullopt;
        if (frame < 0 || static_cast<uint32_t>(frame) >= reader->frame_count()) return std::vector<int16_t>{};
        if (!reader->read_frame(static_cast<uint32_t>(frame), block_)) return std::vector<int16_t>{};
        std::vector<int16_t> samples(block_.size());
        for (std::size_t i = 0; i < block_.size(); ++i) samples[i] = mu_law_decode(block_[i]);
        return samples;
    }

private:
    AvsReader* open(char side, int file) {
        const std::string name = format_text("AUD%c%03d.AVS", side, file);
        auto found = readers_.find(name);
        if (found == readers_.end()) {
            std::optional<AvsReader> reader = AvsReader::open(tool_job_file_path(name), AvsKind::Audio);
            found = readers_.emplace(name, reader ? std::make_unique<AvsReader>(std::move(*reader)) : nullptr)
                        .first;
        }
        return found->second.get();
    }

    std::map<std::string, std::unique_ptr<AvsReader>> readers_;
    Bytes block_;
};

std::optional<std::vector<MixList>> read_mixes(const SoundScript& script) {
    std::vector<MixList> mixes;
    for (const SoundChannel& channel : script.channels) {
        std::optional<MixList> list = ed_mix_read(channel.mix_file);
        if (!list) return std::nullopt;
        mixes.push_back(std::move(*list));
    }
    return mixes;
}

bool stopped(int32_t frame, int32_t total) {
    if (frame % 30 == 0)
        dos_write_at(kProgressRow, 0, format_text("Mixing frame %d of %d  (Esc stops)", frame, total), 0x07);
    return dos_key_waiting() && dos_read_key() == kEscape;
}

bool write_reel(const std::string& path, const std::vector<int16_t>& samples, int per_frame) {
    AvsWriter writer;
    if (writer.create(path, avs_audio_format()) != AvsWriteResult::Written) return false;
    for (std::size_t at = 0; at + per_frame <= samples.size(); at += per_frame) {
        if (!writer.append(mu_law_encode(std::span(samples).subspan(at, per_frame)))) return false;
    }
    if (!writer.finish()) return false;
    // Entered in the catalogue at once, for the editor; without one the preparation tool finds it later.
    if (catalog_attach() == AttachResult::Attached) {
        ed_fxprep_avs_file(path);
        catalog_detach();
    }
    return true;
}

std::string write_outputs(const SoundScript& script, const MixedSound& sound, int per_frame) {
    // The sound of a movie goes to the picture tool in the same form, under the name that the script gives.
    if (script.output != SoundOutput::Reels) {
        const int channels = script.mono ? 1 : 2;
        const int rate = script.bytes_per_second / (channels * script.bits / 8);
        const Bytes wav = bake_wav_bytes(bake_resample(sound.left, per_frame, rate, script.fps),
                                         bake_resample(sound.right, per_frame, rate, script.fps), script.mono,
                                         script.bits, rate);
        const std::string& path = script.outputs[0];
        if (!dos_write_file(path, wav)) return "Cannot write " + path;
        if (script.output == SoundOutput::Wav && !dos_export_file(path))
            return "Cannot copy " + path + " to the exports";
        return {};
    }
    // Two names are the left and right reels; one takes the whole mix.
    const bool pair = script.outputs.size() >= 2 && !script.mono;
    if (!write_reel(script.outputs[0], sound.left, per_frame)) return "Cannot write " + script.outputs[0];
    if (pair && !write_reel(script.outputs[1], sound.right, per_frame))
        return "Cannot write " + script.outputs[1];
    return {};
}

}  // namespace

std::string bake_run(const std::string& script_path) {
    const std::optional<std::string> text = dos_read_text(script_path);
    if (!text) return "Cannot read " + script_path;
    const SoundScriptResult parsed = bake_parse_script(*text);
    if (!parsed.script) return parsed.error;
    const SoundScript& script = *parsed.script;
    const std::optional<std::vector<MixList>> mixes = read_mixes(script);
    if (!mixes) return "A mix file of the script is damaged";
    const int per_frame = kAvsSampleRate / script.fps;
    ReelFiles reels;
    const MixedSound sound = bake_mix(
        script, *mixes, [&](char side, int file, int32_t frame) { return reels.frame(side, file, frame); },
        per_frame, [&](int32_t frame) { return stopped(frame, script.total); }, bake_read_master_levels());
    if (!sound.error.empty()) return sound.error;
    return write_outputs(script, sound, per_frame);
}

int audbake_main(const Arguments& arguments) {
    if (arguments.empty()) {
        dos_print("Usage: AUDBAKE SCRIPT [PROGRAM ARGUMENTS...]\n");
        return 1;
    }
    tool_open_text_screen("Mixing the sound");
    const std::string error = bake_run(arguments[0]);
    dos_write_text(kBakeResultFile, error.empty() ? "No Error\n" : error + "\n");
    if (arguments.size() < 2) return error.empty() ? kExitSuccess : 1;
    tool_hand_over_or_exit({arguments[1], Arguments(arguments.begin() + 2, arguments.end())});
}

}  // namespace kestrel
