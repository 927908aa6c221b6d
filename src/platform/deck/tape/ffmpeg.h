// FFmpeg's libraries, with owners for their objects.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
#include <libavutil/timecode.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kestrel {

// One deleter serves all the owners, the overload being picked by the pointer's type. Most of
// FFmpeg's functions take the address of a pointer and null it; here that touches only the local
// parameter.
struct FfmpegDeleter {
    void operator()(AVFormatContext* file) const { avformat_close_input(&file); }
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};

// A type needs an overload in FfmpegDeleter before it can be owned this way.
template <typename T>
using FfmpegPtr = std::unique_ptr<T, FfmpegDeleter>;

}  // namespace kestrel
