#include "tools/picmrg/movie_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/deck/tape/ffmpeg.h"

extern "C" {
#include <libavutil/opt.h>
}
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr int kBufferSize = 64 * 1024;
constexpr int kJpegQuality = 3;  // FFmpeg's quantiser scale: 2 finest, 31 coarsest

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
    FfmpegPtr<AVCodecContext> encoder;
    FfmpegPtr<SwsContext> scaler;
    FfmpegPtr<AVFrame> frame;
    FfmpegPtr<AVPacket> packet;
    AVStream* video = nullptr;
    AVStream* sound = nullptr;
    int64_t frames = 0;
    int64_t samples = 0;
    bool header_written = false;

    ~State() {
        if (container) avformat_free_context(container);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Motion JPEG takes the full range of levels; the board's pictures keep to the studio range.
    std::array<uint8_t, 256> luma_levels{};
    std::array<uint8_t, 256> chroma_levels{};

    void make_level_tables() {
        for (int v = 0; v < 256; ++v) {
            luma_levels[v] = static_cast<uint8_t>(std::clamp((v - 16) * 255 / 219, 0, 255));
            chroma_levels[v] = static_cast<uint8_t>(std::clamp((v - 128) * 255 / 224 + 128, 0, 255));
        }
    }

    // Each sample of `from` becomes a square of `scale` by `scale` samples.
    void widen_plane(ConstPlane from, uint8_t* to, int pitch, int scale,
                     const std::array<uint8_t, 256>& levels) {
        for (int row = 0; row < from.height * scale; ++row) {
            const uint8_t* in = from.data + row / scale * from.pitch;
            uint8_t* out = to + row * pitch;
            for (int x = 0; x < from.width * scale; ++x) out[x] = levels[in[x / scale]];
        }
    }

    // The board's chroma has a quarter of the picture's width and height; the movie's has half.
    void widen_range(const ConstPlanes& planes) {
        constexpr int kChromaStretch = kChromaScale / 2;
        widen_plane(planes.y, frame->data[0], frame->linesize[0], 1, luma_levels);
        widen_plane(planes.u, frame->data[1], frame->linesize[1], kChromaStretch, chroma_levels);
        widen_plane(planes.v, frame->data[2], frame->linesize[2], kChromaStretch, chroma_levels);
    }

    bool open_video(std::string& error);
    bool open_sound();
    bool send(AVCodecContext* codec, const AVFrame* picture);
};

bool MovieWriter::State::open_video(std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) {
        error = "FFmpeg has no Motion JPEG encoder";
        return false;
    }
    encoder.reset(avcodec_alloc_context3(codec));
    encoder->width = format.width;
    encoder->height = format.height;
    encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
    encoder->time_base = {1, format.fps};
    encoder->framerate = {format.fps, 1};
    encoder->sample_aspect_ratio = av_d2q(4.0 / 3.0 * format.height / format.width, 1000);
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    encoder->thread_count = 0;  // as many as the cores
    encoder->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    encoder->global_quality = FF_QP2LAMBDA * kJpegQuality;
    if (container->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The standard tables, rather than tables made for each picture in a second pass over it.
    av_opt_set(encoder->priv_data, "huffman", "default", 0);
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0) {
        error = "The Motion JPEG encoder does not open";
        return false;
    }
    video = avformat_new_stream(container, nullptr);
    avcodec_parameters_from_context(video->codecpar, encoder.get());
    video->time_base = encoder->time_base;
    video->sample_aspect_ratio = encoder->sample_aspect_ratio;
    scaler.reset(sws_getContext(kPictureWidth, kPictureHeight, AV_PIX_FMT_YUV410P, format.width,
                                format.height, AV_PIX_FMT_YUVJ420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    make_level_tables();
    frame.reset(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUVJ420P;
    frame->width = format.width;
    frame->height = format.height;
    return scaler && av_frame_get_buffer(frame.get(), 0) >= 0;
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

bool MovieWriter::State::send(AVCodecContext* codec, const AVFrame* picture) {
    if (avcodec_send_frame(codec, picture) < 0) return false;
    while (avcodec_receive_packet(codec, packet.get()) == 0) {
        // Each picture lasts one frame; without that the last one of a QuickTime file would have no length.
        if (packet->duration == 0) packet->duration = 1;
        av_packet_rescale_ts(packet.get(), codec->time_base, video->time_base);
        packet->stream_index = video->index;
        if (av_interleaved_write_frame(container, packet.get()) < 0) return false;
    }
    return true;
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
    if (!state->open_video(error) || !state->open_sound()) return nullptr;
    if (avformat_write_header(state->container, nullptr) < 0) {
        error = "The movie's header cannot be written";
        return nullptr;
    }
    state->header_written = true;
    return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(state)));
}

bool MovieWriter::add_frame(const Picture& picture, ByteView sound) {
    State& s = *state_;
    if (av_frame_make_writable(s.frame.get()) < 0) return false;
    const ConstPlanes planes = picture.planes();
    const uint8_t* sources[3] = {planes.y.data, planes.u.data, planes.v.data};
    const int pitches[3] = {planes.y.pitch, planes.u.pitch, planes.v.pitch};
    if (s.format.width == kPictureWidth && s.format.height == kPictureHeight)
        s.widen_range(planes);
    else
        sws_scale(s.scaler.get(), sources, pitches, 0, kPictureHeight, s.frame->data, s.frame->linesize);
    s.frame->pts = s.frames++;
    if (!s.send(s.encoder.get(), s.frame.get())) return false;
    if (!s.sound || sound.empty()) return true;
    FfmpegPtr<AVPacket> packet(av_packet_alloc());
    if (av_new_packet(packet.get(), static_cast<int>(sound.size())) < 0) return false;
    std::memcpy(packet->data, sound.data(), sound.size());
    packet->stream_index = s.sound->index;
    packet->pts = packet->dts = s.samples;
    packet->duration = static_cast<int64_t>(sound.size()) / s.sound->codecpar->block_align;
    s.samples += packet->duration;
    av_packet_rescale_ts(packet.get(), {1, s.format.sample_rate}, s.sound->time_base);
    return av_interleaved_write_frame(s.container, packet.get()) >= 0;
}

bool MovieWriter::finish() {
    State& s = *state_;
    if (!s.send(s.encoder.get(), nullptr) || av_write_trailer(s.container) < 0) return false;
    avio_flush(s.io);
    return s.io->error == 0 && s.file.file->close();
}

}  // namespace kestrel
