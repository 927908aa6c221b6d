#include "tools/picmrg/movie_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

#include "platform/deck/tape/ffmpeg.h"

#include "platform/dos/file.h"
#include "tools/picmrg/jpeg_frames.h"

namespace kestrel {
namespace {

constexpr int kBufferSize = 64 * 1024;
// Of the pictures' JPEG compression, 1 to 100: as fine as FFmpeg's own Motion JPEG at quantiser scale 3.
constexpr int kJpegQuality = 75;

// The movie's file, which the muxer may seek in to finish its headers. It replaces any earlier one only when
// it is closed after the last write.
struct MovieFile {
    std::optional<DosFile> file;
    int64_t position = 0;
};

int write_packet(void* opaque, uint8_t* data, int size) {  // this FFmpeg does not take const data
    MovieFile& movie = *static_cast<MovieFile*>(opaque);
    if (!movie.file->write_at(static_cast<uint32_t>(movie.position), {data, static_cast<std::size_t>(size)}))
        return AVERROR(EIO);
    movie.position += size;
    return size;
}

int64_t seek(void* opaque, int64_t offset, int whence) {
    MovieFile& movie = *static_cast<MovieFile*>(opaque);
    const int64_t size = movie.file->size();
    if (whence == AVSEEK_SIZE) return size;
    const int64_t base = whence == SEEK_CUR ? movie.position : whence == SEEK_END ? size : 0;
    if (base + offset < 0) return -1;
    movie.position = base + offset;
    return movie.position;
}

}  // namespace

struct MovieWriter::State {
    MovieFormat format;
    MovieFile file;
    AVIOContext* io = nullptr;
    AVFormatContext* container = nullptr;
    std::unique_ptr<JpegFrames> pictures;
    std::deque<Bytes> sounds;  // of the pictures that are being compressed
    FfmpegPtr<AVPacket> packet;
    AVStream* video = nullptr;
    AVStream* sound = nullptr;
    int64_t frames = 0;
    int64_t samples = 0;

    ~State() {
        pictures.reset();
        if (container) avformat_free_context(container);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    void open_video();
    bool open_sound();
    bool write_oldest();
    bool write_sound(ByteView samples_of_frame);
};

// The pictures are compressed here, each a JPEG picture of its own, and go to the container as they are.
void MovieWriter::State::open_video() {
    pictures = std::make_unique<JpegFrames>(format.width, format.height, kJpegQuality);
    video = avformat_new_stream(container, nullptr);
    AVCodecParameters& p = *video->codecpar;
    p.codec_type = AVMEDIA_TYPE_VIDEO;
    p.codec_id = AV_CODEC_ID_MJPEG;
    p.width = format.width;
    p.height = format.height;
    p.format = AV_PIX_FMT_YUVJ420P;
    p.color_range = AVCOL_RANGE_JPEG;
    p.field_order = AV_FIELD_PROGRESSIVE;
    p.sample_aspect_ratio = av_d2q(4.0 / 3.0 * format.height / format.width, 1000);
    video->sample_aspect_ratio = p.sample_aspect_ratio;
    video->time_base = {1, format.fps};
    video->avg_frame_rate = {format.fps, 1};
}

bool MovieWriter::State::open_sound() {
    if (format.channels == 0) return true;
    sound = avformat_new_stream(container, nullptr);
    AVCodecParameters& p = *sound->codecpar;
    p.codec_type = AVMEDIA_TYPE_AUDIO;
    p.codec_id = format.bits == 8 ? AV_CODEC_ID_PCM_U8 : AV_CODEC_ID_PCM_S16LE;
    p.sample_rate = format.sample_rate;
    av_channel_layout_default(&p.ch_layout, format.channels);
    p.bits_per_coded_sample = format.bits;
    p.block_align = format.channels * format.bits / 8;
    p.bit_rate = static_cast<int64_t>(format.sample_rate) * p.block_align * 8;
    sound->time_base = {1, format.sample_rate};
    return true;
}

// The picture that was sent first, then the sound that plays with it.
bool MovieWriter::State::write_oldest() {
    const ByteView jpeg = pictures->receive();
    const Bytes samples_of_frame = std::move(sounds.front());
    sounds.pop_front();
    if (jpeg.empty() || av_new_packet(packet.get(), static_cast<int>(jpeg.size())) < 0) return false;
    std::memcpy(packet->data, jpeg.data(), jpeg.size());
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->stream_index = video->index;
    packet->pts = packet->dts = frames++;
    // Each picture lasts one frame; without that the last one of a QuickTime file would have no length.
    packet->duration = 1;
    av_packet_rescale_ts(packet.get(), {1, format.fps}, video->time_base);
    if (av_interleaved_write_frame(container, packet.get()) < 0) return false;
    return write_sound(samples_of_frame);
}

bool MovieWriter::State::write_sound(ByteView samples_of_frame) {
    if (!sound || samples_of_frame.empty()) return true;
    if (av_new_packet(packet.get(), static_cast<int>(samples_of_frame.size())) < 0) return false;
    std::memcpy(packet->data, samples_of_frame.data(), samples_of_frame.size());
    packet->stream_index = sound->index;
    packet->pts = packet->dts = samples;
    packet->duration = static_cast<int64_t>(samples_of_frame.size()) / sound->codecpar->block_align;
    samples += packet->duration;
    av_packet_rescale_ts(packet.get(), {1, format.sample_rate}, sound->time_base);
    return av_interleaved_write_frame(container, packet.get()) >= 0;
}

MovieWriter::MovieWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
MovieWriter::~MovieWriter() = default;

std::unique_ptr<MovieWriter> MovieWriter::create(const std::string& path, const MovieFormat& format,
                                                 std::string& error) {
    // What goes wrong is told in the result file; the libraries' own notes would only clutter the screen.
    av_log_set_level(AV_LOG_ERROR);
    auto state = std::make_unique<State>();
    state->format = format;
    state->file.file = DosFile::open(path, OpenMode::Replace);
    if (!state->file.file) {
        error = "Cannot create " + path;
        return nullptr;
    }
    const char* muxer = format.quicktime ? "mov" : "avi";
    if (avformat_alloc_output_context2(&state->container, nullptr, muxer, nullptr) < 0) {
        error = "FFmpeg cannot write this kind of movie";
        return nullptr;
    }
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    state->io = avio_alloc_context(buffer, kBufferSize, 1, &state->file, nullptr, write_packet, seek);
    state->container->pb = state->io;
    state->packet.reset(av_packet_alloc());
    state->open_video();
    if (!state->open_sound()) return nullptr;
    if (avformat_write_header(state->container, nullptr) < 0) {
        error = "The movie's header cannot be written";
        return nullptr;
    }
    return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(state)));
}

bool MovieWriter::add_frame(PictureMaker picture, ByteView sound) {
    State& s = *state_;
    s.pictures->send(std::move(picture));
    s.sounds.emplace_back(sound.begin(), sound.end());
    return s.pictures->waiting() < s.pictures->room() || s.write_oldest();
}

void MovieWriter::wait_until_made() {
    state_->pictures->wait_until_made();
}

bool MovieWriter::finish() {
    State& s = *state_;
    while (s.pictures->waiting() > 0) {
        if (!s.write_oldest()) return false;
    }
    if (av_write_trailer(s.container) < 0) return false;
    avio_flush(s.io);
    return s.io->error == 0 && s.file.file->close();
}

}  // namespace kestrel
