/*
 * Decodes an image file held in memory as if it were a video of one frame, then fits it to the
 * screen. The opening bytes choose the decoder, and the decoded frame passes through a
 * PictureFitter whose result is split into picture and opacities. A failed decoding gives nothing.
 */
#include "platform/deck/still_picture.h"

#include <algorithm>
#include <climits>

#include "platform/deck/tape/picture_fitter.h"

namespace kestrel {
namespace {

// A small file can declare enormous dimensions; the decoder refuses them above this, for example
// beyond 10,000 by 10,000.
constexpr std::int64_t kMostPixels = 100'000'000;

// Targa files have no mark at their start.
AVCodecID codec_of(ByteView file) {
    if (bytes_text(file).starts_with("\x89PNG")) return AV_CODEC_ID_PNG;
    if (bytes_text(file).starts_with("\xFF\xD8")) return AV_CODEC_ID_MJPEG;
    return AV_CODEC_ID_TARGA;
}

FfmpegPtr<AVFrame> decode(ByteView file) {
    av_log_set_level(AV_LOG_QUIET);
    const AVCodec* decoder = avcodec_find_decoder(codec_of(file));
    const FfmpegPtr<AVCodecContext> codec(avcodec_alloc_context3(decoder));
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    FfmpegPtr<AVFrame> frame(av_frame_alloc());
    codec->max_pixels = kMostPixels;
    // The packet's size is an int, so a larger file has to be turned away before the cast.
    if (file.empty() || file.size() > INT_MAX || avcodec_open2(codec.get(), decoder, nullptr) < 0 ||
        av_new_packet(packet.get(), static_cast<int>(file.size())) < 0) {
        return nullptr;
    }
    // The decoder may read a little past the end of its data. av_new_packet allocates that
    // padding, which the caller's bytes need not have.
    std::copy(file.begin(), file.end(), packet->data);
    if (avcodec_send_packet(codec.get(), packet.get()) < 0) return nullptr;
    // An empty packet marks the end of input, so a decoder that holds frames back gives up the one
    // it has.
    avcodec_send_packet(codec.get(), nullptr);
    if (avcodec_receive_frame(codec.get(), frame.get()) < 0) return nullptr;
    return frame;
}

}  // namespace

std::optional<StillPicture> deck_decode_still(ByteView file) {
    const FfmpegPtr<AVFrame> frame = decode(file);
    if (!frame) return std::nullopt;
    const RgbPicture fitted = PictureFitter().fit(*frame, frame->sample_aspect_ratio, 0);
    return StillPicture{fitted.to_picture(), fitted.opacities()};
}

}  // namespace kestrel
