/*
 * Reads one stream of a media file and hands out its decoded frames with their times in seconds.
 * next takes frames from the decoder and feeds it packets until one comes out; once file_ended_ is
 * set, the decoder is only drained. seek jumps within the file or, failing that, replaces the
 * whole object with a freshly opened one. measure_duration may use up the packets, so a seek is
 * needed after it before frames are read.
 */
#include "platform/deck/tape/media_stream.h"

#include <algorithm>

namespace kestrel {
namespace {

constexpr int kMostDecoderThreads = 4;
constexpr int kMostErrorsInARow = 100;
// A seek may land a little late, and a decoder may need a run-up.
constexpr double kSeekMarginSeconds = 1;
constexpr double kUnknownFrameSeconds = 1.0 / 25;

FfmpegPtr<AVFormatContext> open_file(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    // A tape is a local file, whatever its name looks like and whatever it refers to.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* opened = nullptr;
    // The prefix makes a name such as "concat:a" a plain file name instead of a protocol. The
    // whitelist does the same for what the file refers to.
    const int result = avformat_open_input(&opened, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    // A failed opening leaves the pointer null. Taking ownership before the streams are probed
    // means a failure there still closes the file.
    FfmpegPtr<AVFormatContext> file(opened);
    if (result < 0 || avformat_find_stream_info(opened, nullptr) < 0) return nullptr;
    return file;
}

FfmpegPtr<AVCodecContext> open_decoder(const AVStream& stream) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (decoder == nullptr) return nullptr;
    FfmpegPtr<AVCodecContext> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) return nullptr;
    // The decoder needs the time base to interpret packet time stamps. This and the thread count
    // have to be set before avcodec_open2.
    codec->pkt_timebase = stream.time_base;
    codec->thread_count = kMostDecoderThreads;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return nullptr;
    return codec;
}

}  // namespace

std::optional<MediaStream> MediaStream::open(const std::string& path, AVMediaType type) {
    MediaStream media;
    media.path_ = path;
    media.file_ = open_file(path);
    if (!media.file_) return std::nullopt;
    const int index = av_find_best_stream(media.file_.get(), type, -1, -1, nullptr, 0);
    if (index < 0) return std::nullopt;
    media.stream_ = media.file_->streams[index];
    if ((media.stream_->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) return std::nullopt;
    media.codec_ = open_decoder(*media.stream_);
    if (!media.codec_) return std::nullopt;
    // The demuxer may now drop the packets of the other streams instead of returning them.
    for (unsigned other = 0; other < media.file_->nb_streams; ++other) {
        if (media.file_->streams[other] != media.stream_)
            media.file_->streams[other]->discard = AVDISCARD_ALL;
    }
    media.next_time_ = media.start_time();
    return media;
}

AVRational MediaStream::frame_rate() const {
    const AVRational rate = av_guess_frame_rate(file_.get(), stream_, nullptr);
    // Callers test the numerator before they divide, so an unusable rate becomes 0/1.
    return rate.num > 0 && rate.den > 0 ? rate : AVRational{0, 1};
}

AVRational MediaStream::pixel_aspect(AVFrame& frame) const {
    return av_guess_sample_aspect_ratio(file_.get(), stream_, &frame);
}

double MediaStream::start_time() const {
    return stream_->start_time == AV_NOPTS_VALUE ? 0 : seconds(stream_->start_time);
}

double MediaStream::measure_duration() {
    // Only a length taken from the stream itself is believed, not one that FFmpeg estimated, for
    // instance from the bit rate.
    if (stream_->duration > 0 && file_->duration_estimation_method == AVFMT_DURATION_FROM_STREAM) {
        return seconds(stream_->duration);
    }
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    const double frame_seconds = frame_rate().num > 0 ? 1 / av_q2d(frame_rate()) : kUnknownFrameSeconds;
    double end = start_time();
    while (read_packet(*packet)) {
        const double start = packet->pts == AV_NOPTS_VALUE ? end : seconds(packet->pts);
        // Packets come in decoding order, so their times can step back and only the furthest end
        // counts. With 0.04-second packets at 0, 0.12, 0.04 and 0.08, the end reaches 0.16 at the
        // second and stays there. A packet without a stamp is taken to start at the end so far.
        end = std::max(end, start + (packet->duration > 0 ? seconds(packet->duration) : frame_seconds));
        av_packet_unref(packet.get());
    }
    return end - start_time();
}

std::optional<DecodedFrame> MediaStream::next() {
    FfmpegPtr<AVFrame> frame(av_frame_alloc());
    for (int errors = 0; errors < kMostErrorsInARow;) {
        const int result = avcodec_receive_frame(codec_.get(), frame.get());
        if (result == 0) {
            const bool stamped = frame->best_effort_timestamp != AV_NOPTS_VALUE;
            // A frame without a stamp follows on from the one before: at 25 frames a second, after
            // 2.00 comes 2.04.
            const double time = stamped ? seconds(frame->best_effort_timestamp) : next_time_;
            next_time_ = time + duration_of(*frame);
            return DecodedFrame{std::move(frame), time};
        }
        // Nothing more can come when the decoder is drained, or when it asks for input after the
        // file has ended.
        if (result == AVERROR_EOF || (result == AVERROR(EAGAIN) && file_ended_)) break;
        // EAGAIN is only a request for more input and resets the count. Other errors add up, so a
        // hopelessly damaged file ends instead of looping on.
        errors = result == AVERROR(EAGAIN) ? 0 : errors + 1;
        if (!file_ended_) feed_decoder();
    }
    return std::nullopt;
}

std::optional<DecodedFrame> MediaStream::seek(double time) {
    // Aims a second early: for 10 seconds the target is 9, which is time stamp 810000 in a time
    // base of 1/90000. Targets at or before the start skip the jump and reopen the file.
    const double target = time - kSeekMarginSeconds;
    const auto timestamp = static_cast<std::int64_t>(target / av_q2d(stream_->time_base));
    if (target > start_time() &&
        av_seek_frame(file_.get(), stream_->index, timestamp, AVSEEK_FLAG_BACKWARD) >= 0) {
        // Frames from the old position must go, and a decoder that was drained takes no packets
        // until it is flushed.
        avcodec_flush_buffers(codec_.get());
        file_ended_ = false;
        std::optional<DecodedFrame> first = next();
        // A frame without its own stamp got its time from next_time_, which still belongs to the
        // old position, so it cannot prove where the jump landed.
        if (first && first->frame->best_effort_timestamp != AV_NOPTS_VALUE && first->time <= time)
            return first;
    }
    // Every format can be read again from its start.
    std::optional<MediaStream> again = open(path_, stream_->codecpar->codec_type);
    if (!again) return std::nullopt;
    *this = std::move(*again);
    return next();
}

// When this returns true the packet holds data that the caller has to release. False means the end
// of the file or too many errors in a row; callers treat both as the end.
bool MediaStream::read_packet(AVPacket& packet) {
    for (int errors = 0; errors < kMostErrorsInARow;) {
        const int result = av_read_frame(file_.get(), &packet);
        if (result == AVERROR_EOF) break;
        if (result >= 0 && packet.stream_index == stream_->index) return true;
        errors = result < 0 ? errors + 1 : 0;
        av_packet_unref(&packet);
    }
    return false;
}

void MediaStream::feed_decoder() {
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    // Sending no packet at the end puts the decoder into draining, so that it yields the frames it
    // still holds.
    file_ended_ = !read_packet(*packet);
    // A packet that the decoder refuses is simply lost.
    avcodec_send_packet(codec_.get(), file_ended_ ? nullptr : packet.get());
}

double MediaStream::seconds(std::int64_t timestamp) const {
    return static_cast<double>(timestamp) * av_q2d(stream_->time_base);
}

double MediaStream::duration_of(const AVFrame& frame) const {
    // Sound frames carry a sample rate: 1024 samples at 48,000 last about 0.021 seconds. Pictures
    // last one frame of the stream's rate.
    if (frame.sample_rate > 0) return static_cast<double>(frame.nb_samples) / frame.sample_rate;
    return frame_rate().num > 0 ? 1 / av_q2d(frame_rate()) : kUnknownFrameSeconds;
}

}  // namespace kestrel
