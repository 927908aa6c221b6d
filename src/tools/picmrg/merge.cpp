#include "tools/picmrg/merge.h"

#include <array>

#include "base/text.h"
#include "engine/board/preparation.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/registration.h"
#include "media/system_block.h"
#include "platform/board/picture/codec.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/common/record_rate.h"
#include "tools/common/tool_screen.h"
#include "tools/common/wav_layout.h"
#include "tools/picmrg/movie_writer.h"
#include "tools/picmrg/overlays.h"
#include "tools/picmrg/picture_source.h"
#include "tools/picmrg/video_script.h"

namespace kestrel {
namespace {

constexpr int kReelResolution = 200;

// The WAV file that the sound tool left, read a frame at a time as the movie is made.
class SoundFile {
public:
    // False when it is not a PCM WAV file that this tool can merge.
    bool open(std::string_view path) {
        file_ = DosFile::open(path, OpenMode::Read);
        if (!file_) return false;
        const WavLayout layout = wav_layout(file_->size(), [this](uint32_t position, ByteSpan into) {
            return file_->read_at(position, into);
        });
        if (layout.shape != WavShape::Found) return false;
        channels = layout.format->channels;
        rate = static_cast<int>(layout.format->sample_rate.get());
        bits = layout.format->bits;
        data_at_ = layout.data_at;
        data_size_ = layout.data_size;
        return bits == 8 || bits == 16;
    }

    // The bytes that play with movie frame k, by running totals of samples.
    ByteView frame(int64_t k, int fps) {
        const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
        const uint64_t first = static_cast<uint64_t>(k * rate / fps) * align;
        const uint64_t end =
            std::min<uint64_t>(static_cast<uint64_t>((k + 1) * rate / fps) * align, data_size_);
        if (first >= end) return {};
        buffer_.resize(end - first);
        if (!file_->read_at(data_at_ + static_cast<uint32_t>(first), buffer_)) return {};
        return buffer_;
    }

    int channels = 0;
    int rate = 0;
    int bits = 16;

private:
    std::optional<DosFile> file_;
    uint32_t data_at_ = 0;
    uint32_t data_size_ = 0;
    Bytes buffer_;
};

// Reads the data of the movie's frames in order, here, where the files are read, and leaves the decoding to
// the threads that compress the pictures. Frames that stand alone decode side by side; one that builds on its
// file's picture is decoded before the next frame is read, as that may build on it too.
class MoviePictures {
public:
    MoviePictures(const PictureScript& script, PictureSource& pictures, OverlayLayer& overlays)
        : script_(script), pictures_(pictures), overlays_(overlays) {}

    // Adds the movie's frame k, which shows the record frame; false, with the error set, when a file is
    // missing or the movie cannot be written.
    bool add(MovieWriter& movie, int64_t k, int32_t frame, ByteView sound) {
        PictureSource::DecodeJob job;
        if (!pictures_.plan(script_, frame, job)) {
            error_ = pictures_.error();
            return false;
        }
        const std::optional<OverlayPlacement> overlay = overlays_.placement(frame);
        if (!overlay) {
            error_ = overlays_.error();
            return false;
        }
        const bool builds_on_file = job.file && !job.alone;
        const PictureSource& pictures = pictures_;
        auto make = [&pictures, job = std::move(job),
                     overlay = *overlay](Picture& room) mutable -> const Picture& {
            const Picture& picture = pictures.run(job, room);
            pictures.settle(job);
            if (!overlay.still) return picture;
            if (&picture != &room) room = picture;
            overlay.draw(room);
            return room;
        };
        if (!movie.add_frame(std::move(make), sound)) {
            error_ = "The movie's frame " + std::to_string(k) + " cannot be written";
            return false;
        }
        if (builds_on_file) movie.wait_until_made();
        return true;
    }
    const std::string& error() const { return error_; }

private:
    const PictureScript& script_;
    PictureSource& pictures_;
    OverlayLayer& overlays_;
    std::string error_;
};

// The error, or nothing. A movie at fewer frames a second shows the record frame that each of its frames
// starts at.
std::string make_movie(const PictureScript& script, PictureSource& pictures) {
    SoundFile sound;
    const bool with_sound = !script.sound.empty();
    if (with_sound && !sound.open(script.sound)) return "No sound in " + script.sound;
    std::string error;
    const MovieFormat format{.quicktime = script.output == PictureOutput::Mov,
                             .width = script.width,
                             .height = script.height,
                             .fps = script.fps,
                             .channels = with_sound ? sound.channels : 0,
                             .sample_rate = with_sound ? sound.rate : 0,
                             .bits = with_sound ? sound.bits : 16};
    // Before the movie, whose threads may be drawing its stills until they end.
    OverlayLayer overlays;
    std::unique_ptr<MovieWriter> movie = MovieWriter::create(script.output_path, format, error);
    if (!movie) return error;
    if (!overlays.load(script.overlay_list)) return overlays.error();
    const int rate = tool_record_rate();
    const int64_t frames = int64_t{script.total} * script.fps / rate;
    MoviePictures movie_pictures(script, pictures, overlays);
    for (int64_t k = 0; k < frames; ++k) {
        const auto frame = static_cast<int32_t>(k * rate / script.fps);
        if (tool_stopped("Making", frame, script.total)) return "Stopped by Esc";
        if (!movie_pictures.add(*movie, k, frame, with_sound ? sound.frame(k, script.fps) : ByteView{}))
            return movie_pictures.error();
    }
    return movie->finish() ? std::string() : "Cannot write " + script.output_path;
}

// Unless every frame is to be recompressed, a key frame of the right kind is copied as it is stored, and the
// frame after it is compressed as a key frame again.
// How the pictures of an AVS file are compressed: as the board's export block and the export fields of the
// system block say, which the compression forms of the main menu set.
struct ReelCompression {
    CompressionBlock block;
    uint16_t resolution_code = kReelResolution;
    uint32_t ultra_qv_limit = 0;  // not 0 for UltraQV
};

ReelCompression reel_compression() {
    ReelCompression compression;
    const CompressionBlock block = dvi_read_compression_block(CompressionPurpose::Export);
    // A board that was never prepared has no block; the reel then has the board's own default.
    if (block.word_count == 12) {
        compression.block = block;
        compression.resolution_code = static_cast<uint16_t>(static_cast<int16_t>(block.resolution_code));
    }
    if (catalog_attach() != AttachResult::Attached) return compression;
    const CompressionSettings settings = system_block().compression.get(CompressionPurpose::Export);
    catalog_detach();
    if (settings.is_ultra_qv()) {
        compression.resolution_code = kResolutionUltraQv;
        compression.ultra_qv_limit = settings.ultra_qv_limit;
    }
    return compression;
}

Bytes compressed(const ReelCompression& compression, PictureEncoder& encoder, const ConstPlanes& planes) {
    if (compression.ultra_qv_limit == 0) return encoder.encode(planes, compression.block);
    return limit_coded_frame(encode_ultra_picture(planes), compression.ultra_qv_limit);
}

// The sound that an AVS export carries in its frames, as the sound tool left it.
class CarriedSound {
public:
    bool open(const std::string& path) {
        if (path.empty()) return true;
        reader_ = AvsReader::open(path, AvsKind::Audio);
        return reader_.has_value();
    }
    ByteView frame(int32_t frame) {
        if (!reader_ || frame < 0 || static_cast<uint32_t>(frame) >= reader_->frame_count() ||
            !reader_->read_frame(static_cast<uint32_t>(frame), block_))
            return {};
        return block_;
    }

private:
    std::optional<AvsReader> reader_;
    Bytes block_;
};

std::string make_reel(const PictureScript& script, PictureSource& pictures, int32_t& copied) {
    CarriedSound sound;
    if (!sound.open(script.sound)) return "No sound in " + script.sound;
    const ReelCompression compression = reel_compression();
    const int references =
        compression.ultra_qv_limit != 0 ? 1 : static_cast<int>(compression.block.reference_interval);
    AvsWriter writer;
    if (writer.create(script.output_path, avs_video_format(compression.resolution_code, references)) !=
        AvsWriteResult::Written)
        return "Cannot create " + script.output_path;
    PictureEncoder encoder;
    OverlayLayer overlays;
    if (!overlays.load(script.overlay_list)) return overlays.error();
    for (int32_t frame = 0; frame < script.total; ++frame) {
        if (tool_stopped("Making", frame, script.total)) return "Stopped by Esc";
        const bool untouched = !script.recompress_all && !overlays.covers(frame);
        const std::optional<ByteView> stored =
            untouched ? pictures.stored_key_frame(script, frame, compression.resolution_code) : std::nullopt;
        if (stored) {
            if (!writer.append(*stored, sound.frame(frame))) return "Cannot write " + script.output_path;
            encoder.restart();
            ++copied;
            continue;
        }
        const Picture* picture = pictures.frame(script, frame);
        if (!picture) return pictures.error();
        if (!(picture = overlays.over(*picture, frame))) return overlays.error();
        if (!writer.append(compressed(compression, encoder, picture->planes()), sound.frame(frame)))
            return "Cannot write " + script.output_path;
    }
    return writer.finish() ? std::string() : "Cannot write " + script.output_path;
}

// `copy` is the name of the movie's copy in the exports folder; empty for a reel.
std::string statistics(const PictureScript& script, const PictureSource& pictures, const std::string& copy) {
    const bool exported = !copy.empty();
    // A movie at fewer frames a second than the record has fewer frames.
    const int32_t frames = exported
                               ? static_cast<int32_t>(int64_t{script.total} * script.fps / tool_record_rate())
                               : script.total;
    std::string text =
        format_text("Frames: %d at %d a second, %d x %d\n", frames, script.fps, script.width, script.height);
    text += format_text("Pictures decoded: %d\n", pictures.decoded());
    if (exported) text += "Copied to exports\\" + copy + "\n";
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

std::string merge_run(std::string_view script_text) {
    const PictureScriptResult parsed = merge_parse_script(script_text);
    if (!parsed.script) return parsed.error;
    const PictureScript& script = *parsed.script;
    PictureSource pictures;
    if (script.output == PictureOutput::Avs) {
        int32_t copied = 0;
        const std::string error = make_reel(script, pictures, copied);
        if (!error.empty()) return error;
        return "No Error\n" + statistics(script, pictures, {}) +
               format_text("Frames copied as they were: %d\n", copied) + registration(script.output_path);
    }
    const std::string error = make_movie(script, pictures);
    if (!error.empty()) return error;
    const std::optional<std::string> copy = dos_export_file(script.output_path);
    if (!copy) return "Cannot copy " + script.output_path + " to the exports";
    return "No Error\n" + statistics(script, pictures, *copy);
}

int picmrg_main(const Arguments& arguments) {
    return tool_script_main({"PICMRG", "Making the pictures", kMergeResultFile, merge_run}, arguments);
}

}  // namespace kestrel
