/*
 * Finds the picture nearest to a tape frame by holding two neighbouring decoded frames, current_
 * and upcoming_, and stepping forward until the first is the nearer. Short steps forward decode
 * their way; steps back or long jumps seek. Fitting waits until a picture is asked for, and its
 * result is reused until current_ changes.
 */
#include "platform/deck/tape/picture_track.h"

#include <cmath>

namespace kestrel {
namespace {

// Time stamps are often rounded to milliseconds; without a margin a tie would fall either way.
constexpr double kTieMarginSeconds = 0.001;

// Cameras that were held on their side say so in a matrix.
int quarter_turns_of(const AVStream& stream) {
    constexpr std::size_t kMatrixSize = 9 * sizeof(std::int32_t);
    std::size_t size = 0;
    const std::uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // The matrix is nine 32-bit numbers; a shorter block would be read past its end.
    if (matrix == nullptr || size < kMatrixSize) return 0;
    const double anticlockwise = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
    if (std::isnan(anticlockwise)) return 0;
    // FFmpeg reports anticlockwise degrees. -90 gives 1 clockwise turn, 90 gives -1 + 4 = 3, and
    // 180 gives 2.
    return static_cast<int>(std::lround(-anticlockwise / 90) + 4) % 4;
}

}  // namespace

PictureTrack::PictureTrack(MediaStream stream, ClipTiming timing)
    : stream_(std::move(stream)), timing_(timing), quarter_turns_(quarter_turns_of(stream_.stream())) {
    restart_at(stream_.next());
}

const Picture& PictureTrack::read(std::int32_t frame) {
    const double time = timing_.time_of(frame);
    if (track_must_seek(last_frame_, frame)) restart_at(stream_.seek(time));
    last_frame_ = frame;

    // With pictures at 1.00 and 1.04 the midpoint is 1.02: a time of 1.03 moves on, while 1.0205
    // is within the margin and stays. At the end upcoming_ is empty, so the last picture is held.
    while (upcoming_ && (current_->time + upcoming_->time) / 2 < time - kTieMarginSeconds) {
        restart_at(std::move(upcoming_));
    }
    if (!fitted_ && current_) {
        AVFrame& picture = *current_->frame;
        fitted_ = fitter_.fit(picture, stream_.pixel_aspect(picture), quarter_turns_).to_picture();
    }
    // When nothing could be decoded, a default Picture is returned. The reference holds only until
    // the next read.
    return fitted_ ? *fitted_ : fitted_.emplace();
}

// Taken by value, so that upcoming_ can be passed in and then refilled here.
void PictureTrack::restart_at(std::optional<DecodedFrame> first) {
    current_ = std::move(first);
    upcoming_ = current_ ? stream_.next() : std::nullopt;
    fitted_.reset();
}

}  // namespace kestrel
