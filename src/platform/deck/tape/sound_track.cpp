/*
 * Decoded audio becomes a fixed number of 16-bit stereo samples for each tape frame. read() takes
 * samples from a queue, and when it runs dry decode_more() puts the decoded frame in upcoming_
 * through the resampler and fetches the next one. Samples are placed by their number counted from
 * the clip's start, so gaps turn into silence and overlaps are dropped. A seek goes through
 * restart_at(), which clears resampler, queue and numbering together, because all three depend on
 * where decoding began.
 */
#include "platform/deck/tape/sound_track.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/deck/tape/picture_track.h"

namespace kestrel {
namespace {

// Time stamps wobble. Beyond this the sound has a real gap or overlap, and is placed afresh.
constexpr double kLargestWobbleSeconds = 0.015;

}  // namespace

SoundTrack::SoundTrack(MediaStream stream, ClipTiming timing, int samples_per_frame)
    : stream_(std::move(stream)), timing_(timing), samples_per_frame_(samples_per_frame) {
    restart_at(stream_.next());
}

std::vector<StereoSample> SoundTrack::read(std::int32_t frame) {
    if (track_must_seek(next_frame_, frame)) restart_at(stream_.seek(timing_.time_of(frame)));
    next_frame_ = frame + 1;

    std::vector<StereoSample> samples(static_cast<std::size_t>(samples_per_frame_));
    const std::int64_t first = std::int64_t{frame} * samples_per_frame_;
    while (queue_start_ < first + samples_per_frame_) {
        if (!queue_.empty()) {
            // Samples numbered before this frame are taken off and dropped, as after a seek that
            // lands early. If the queue starts after the frame's end, the loop does not run and
            // the queue waits for a later frame.
            if (queue_start_ >= first)
                samples[static_cast<std::size_t>(queue_start_ - first)] = queue_.front();
            queue_.pop_front();
            ++queue_start_;
        } else if (upcoming_ || resampler_) {
            decode_more();
        } else {
            break;
        }
    }
    return samples;
}

void SoundTrack::restart_at(std::optional<DecodedFrame> first) {
    upcoming_ = std::move(first);
    resampler_.reset();
    queue_.clear();
    // Lower than the first sample of any frame, so read() has to decode before it can place
    // anything.
    queue_start_ = INT64_MIN;
}

// Called with an empty queue. Sound that does not continue what went before first empties the resampler.
void SoundTrack::decode_more() {
    const AVFrame* frame = upcoming_ ? upcoming_->frame.get() : nullptr;
    const bool continues =
        frame != nullptr && std::abs(upcoming_->time - input_end_) <= kLargestWobbleSeconds &&
        input_format_ == InputFormat{frame->sample_rate, frame->format, frame->ch_layout.nb_channels};
    // The drained samples carry on from queue_start_. upcoming_ stays where it is, and the next
    // call places it by its own time stamp with a new resampler.
    if (resampler_ && !continues) {
        const std::vector<StereoSample> rest = resample(nullptr);
        queue_.assign(rest.begin(), rest.end());
        resampler_.reset();
        return;
    }
    if (!resampler_) {
        prepare_resampler(*frame);
        input_end_ = upcoming_->time;
        queue_start_ = sample_at(upcoming_->time);
    }
    if (resampler_) {
        const std::vector<StereoSample> samples = resample(frame);
        queue_.assign(samples.begin(), samples.end());
        // Counted from samples, not taken from the time stamp, so wobble does not add up: 1024
        // samples at 48000 add 21.3 ms.
        input_end_ += static_cast<double>(frame->nb_samples) / frame->sample_rate;
    }
    upcoming_ = stream_.next();
}

void SoundTrack::prepare_resampler(const AVFrame& frame) {
    input_format_ = {frame.sample_rate, frame.format, frame.ch_layout.nb_channels};
    if (frame.sample_rate <= 0 || frame.sample_rate > INT_MAX / timing_.rate.den) return;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    AVChannelLayout input = frame.ch_layout;
    if (input.order != AV_CHANNEL_ORDER_NATIVE)
        av_channel_layout_default(&input, frame.ch_layout.nb_channels);

    // Both rates are multiplied by the frame rate's denominator, which keeps their ratio exact.
    SwrContext* made = nullptr;
    // At 30000/1001 frames a second and 735 samples a frame, this asks for 22,050,000 out against
    // 48,048,000 in for a 48000 Hz file.
    swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, samples_per_frame_ * timing_.rate.num, &input,
                        static_cast<AVSampleFormat>(frame.format), frame.sample_rate * timing_.rate.den, 0,
                        nullptr);
    resampler_.reset(made);
    // A mono tape feeds both inputs at its full level.
    constexpr double kMonoToBoth[] = {1, 1};
    if (resampler_ && input.nb_channels == 1) swr_set_matrix(made, kMonoToBoth, 1);
    if (resampler_ && swr_init(made) < 0) resampler_.reset();
}

// Without a frame, gives what the resampler still holds.
std::vector<StereoSample> SoundTrack::resample(const AVFrame* frame) {
    const int count = frame != nullptr ? frame->nb_samples : 0;
    const int room = std::max(swr_get_out_samples(resampler_.get(), count), 1);
    std::vector<StereoSample> samples(static_cast<std::size_t>(room));
    auto* output = reinterpret_cast<std::uint8_t*>(samples.data());
    const auto** input = frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
    const int made = swr_convert(resampler_.get(), &output, room, input, count);
    samples.resize(static_cast<std::size_t>(std::max(made, 0)));
    return samples;
}

// At 30 frames a second and 735 samples a frame, half a second after the origin is sample 11025.
// Times before the origin give negative numbers, which read() drops.
std::int64_t SoundTrack::sample_at(double time) const {
    return std::llround((time - timing_.origin) * av_q2d(timing_.rate) * samples_per_frame_);
}

}  // namespace kestrel
