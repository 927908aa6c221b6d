// One stream of a media file, decoded frame by frame. Damaged stretches are skipped.
#pragma once

#include <optional>
#include <string>

#include "platform/deck/tape/ffmpeg.h"

namespace kestrel {

struct DecodedFrame {
    FfmpegPtr<AVFrame> frame;
    double time = 0;  // seconds, on the file's own clock
};

class MediaStream {
public:
    // The file's main stream of that type; nothing when it has none that can be decoded. Cover art is no
    // video.
    static std::optional<MediaStream> open(const std::string& path, AVMediaType type);

    const AVFormatContext& file() const { return *file_; }
    const AVStream& stream() const { return *stream_; }
    // Video only. Zero when the file does not say.
    AVRational frame_rate() const;
    AVRational pixel_aspect(AVFrame& frame) const;

    double start_time() const;
    // From the file's header when that can be trusted. Otherwise this reads through the stream, to its end.
    double measure_duration();

    // Nothing at the end.
    std::optional<DecodedFrame> next();
    // Moves to `time` or somewhere before it, and gives the frame there.
    std::optional<DecodedFrame> seek(double time);

private:
    MediaStream() = default;
    bool read_packet(AVPacket& packet);
    void feed_decoder();
    double seconds(std::int64_t timestamp) const;
    double duration_of(const AVFrame& frame) const;

    std::string path_;
    FfmpegPtr<AVFormatContext> file_;
    AVStream* stream_ = nullptr;
    FfmpegPtr<AVCodecContext> codec_;
    bool file_ended_ = false;
    double next_time_ = 0;  // for frames without a time stamp
};

}  // namespace kestrel
