#include "tools/picmrg/merge.h"

#include <cstring>

#include "base/text.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/registration.h"
#include "platform/board/picture/codec.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/common/tool_screen.h"
#include "tools/picmrg/movie_writer.h"
#include "tools/picmrg/overlays.h"
#include "tools/picmrg/picture_source.h"
#include "tools/picmrg/video_script.h"

namespace kestrel {
namespace {

constexpr int kEscape = 27;
constexpr int kProgressRow = 3;
constexpr int kReelResolution = 200;

struct Sound {
    int channels = 0;
    int rate = 0;
    int bits = 16;
    Bytes samples;  // interleaved PCM
};

uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The PCM of the WAV file that the sound tool left; nothing when it is not one.
std::optional<Sound> read_sound(std::string_view path) {
    const std::optional<Bytes> bytes = dos_read_file(path);
    if (!bytes || bytes->size() < 12 || std::memcmp(bytes->data(), "RIFF", 4) != 0) return std::nullopt;
    Sound sound;
    for (std::size_t at = 12; at + 8 <= bytes->size();) {
        const uint32_t size = le32(*bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes->size()) return std::nullopt;
        if (std::memcmp(bytes->data() + at, "fmt ", 4) == 0 && size >= 16) {
            sound.channels = (*bytes)[body + 2] | (*bytes)[body + 3] << 8;
            sound.rate = static_cast<int>(le32(*bytes, body + 4));
            sound.bits = (*bytes)[body + 14] | (*bytes)[body + 15] << 8;
        } else if (std::memcmp(bytes->data() + at, "data", 4) == 0) {
            sound.samples.assign(bytes->begin() + static_cast<std::ptrdiff_t>(body),
                                 bytes->begin() + static_cast<std::ptrdiff_t>(body + size));
        }
        at = body + size + (size & 1);
    }
    if (sound.channels < 1 || sound.rate <= 0 || (sound.bits != 8 && sound.bits != 16)) return std::nullopt;
    return sound;
}

// The bytes of the sound that play with the frame, by running totals of samples.
ByteView sound_of_frame(const Sound& sound, int32_t frame, int fps) {
    const std::size_t align = static_cast<std::size_t>(sound.channels * sound.bits / 8);
    const std::size_t first = static_cast<std::size_t>(int64_t{frame} * sound.rate / fps) * align;
    const std::size_t end = static_cast<std::size_t>((int64_t{frame} + 1) * sound.rate / fps) * align;
    if (first >= sound.samples.size()) return {};
    return ByteView(sound.samples).subspan(first, std::min(end, sound.samples.size()) - first);
}

bool stopped(int32_t frame, int32_t total) {
    if (frame % 30 == 0)
        dos_write_at(kProgressRow, 0, format_text("Making frame %d of %d  (Esc stops)", frame, total), 0x07);
    return dos_key_waiting() && dos_read_key() == kEscape;
}

// The error, or nothing.
std::string make_movie(const PictureScript& script, PictureSource& pictures) {
    std::optional<Sound> sound;
    if (!script.sound.empty() && !(sound = read_sound(script.sound))) return "No sound in " + script.sound;
    std::string error;
    const MovieFormat format{.quicktime = script.output == PictureOutput::Mov,
                             .width = script.width,
                             .height = script.height,
                             .fps = script.fps,
                             .channels = sound ? sound->channels : 0,
                             .sample_rate = sound ? sound->rate : 0,
                             .bits = sound ? sound->bits : 16};
    std::unique_ptr<MovieWriter> movie = MovieWriter::create(script.output_path, format, error);
    if (!movie) return error;
    OverlayLayer overlays;
    if (!overlays.load(script.overlay_list)) return overlays.error();
    for (int32_t frame = 0; frame < script.total; ++frame) {
        if (stopped(frame, script.total)) return "Stopped by Esc";
        const Picture* picture = pictures.frame(script, frame);
        if (!picture) return pictures.error();
        if (!(picture = overlays.over(*picture, frame))) return overlays.error();
        if (!movie->add_frame(*picture, sound ? sound_of_frame(*sound, frame, script.fps) : ByteView{}))
            return "The movie's frame " + std::to_string(frame) + " cannot be written";
    }
    return movie->finish() ? std::string() : "Cannot write " + script.output_path;
}

// Unless every frame is to be recompressed, a key frame of the right kind is copied as it is stored, and the
// frame after it is compressed as a key frame again.
std::string make_reel(const PictureScript& script, PictureSource& pictures, int32_t& copied) {
    AvsWriter writer;
    if (writer.create(script.output_path, avs_video_format(kReelResolution, 1)) != AvsWriteResult::Written)
        return "Cannot create " + script.output_path;
    PictureEncoder encoder;
    CompressionBlock block;
    OverlayLayer overlays;
    if (!overlays.load(script.overlay_list)) return overlays.error();
    for (int32_t frame = 0; frame < script.total; ++frame) {
        if (stopped(frame, script.total)) return "Stopped by Esc";
        const bool untouched = !script.recompress_all && !overlays.covers(frame);
        const std::optional<ByteView> stored =
            untouched ? pictures.stored_key_frame(script, frame, kReelResolution) : std::nullopt;
        if (stored) {
            if (!writer.append(*stored)) return "Cannot write " + script.output_path;
            encoder.restart();
            ++copied;
            continue;
        }
        const Picture* picture = pictures.frame(script, frame);
        if (!picture) return pictures.error();
        if (!(picture = overlays.over(*picture, frame))) return overlays.error();
        if (!writer.append(encoder.encode(picture->planes(), block)))
            return "Cannot write " + script.output_path;
    }
    return writer.finish() ? std::string() : "Cannot write " + script.output_path;
}

std::string statistics(const PictureScript& script, const PictureSource& pictures, bool exported) {
    std::string text = format_text("Frames: %d at %d a second, %d x %d\n", script.total, script.fps,
                                   script.width, script.height);
    text += format_text("Pictures decoded: %d\n", pictures.decoded());
    if (exported) text += "Copied to exports\\" + to_lower(sys_file_name_part(script.output_path)) + "\n";
    return text;
}

// A new reel is entered in the catalogue at once, so that the editor can play it; without a catalogue the
// next start of the preparation tool finds it.
std::string registration(const std::string& path) {
    if (catalog_attach() != AttachResult::Attached) return {};
    const RegisterResult result = ed_fxprep_avs_file(path);
    catalog_detach();
    if (result == RegisterResult::Registered) return {};
    return "Not catalogued: " + std::string(register_result_text(result)) + "\n";
}

}  // namespace

std::string merge_run(const std::string& script_path) {
    const std::optional<std::string> text = dos_read_text(script_path);
    if (!text) return "Cannot read " + script_path;
    const PictureScriptResult parsed = merge_parse_script(*text);
    if (!parsed.script) return parsed.error;
    const PictureScript& script = *parsed.script;
    PictureSource pictures;
    if (script.output == PictureOutput::Avs) {
        int32_t copied = 0;
        const std::string error = make_reel(script, pictures, copied);
        if (!error.empty()) return error;
        return "No Error\n" + statistics(script, pictures, false) +
               format_text("Frames copied as they were: %d\n", copied) + registration(script.output_path);
    }
    const std::string error = make_movie(script, pictures);
    if (!error.empty()) return error;
    if (!dos_export_file(script.output_path)) return "Cannot copy " + script.output_path + " to the exports";
    return "No Error\n" + statistics(script, pictures, true);
}

int picmrg_main(const Arguments& arguments) {
    if (arguments.empty()) {
        dos_print("Usage: PICMRG SCRIPT [PROGRAM ARGUMENTS...]\n");
        return 1;
    }
    tool_open_text_screen("Making the pictures");
    std::string result = merge_run(arguments[0]);
    const bool succeeded = result.starts_with("No Error");
    if (!result.ends_with('\n')) result += '\n';
    dos_write_text(kMergeResultFile, result);
    if (arguments.size() < 2) return succeeded ? kExitSuccess : 1;
    tool_hand_over_or_exit({arguments[1], Arguments(arguments.begin() + 2, arguments.end())});
}

}  // namespace kestrel
