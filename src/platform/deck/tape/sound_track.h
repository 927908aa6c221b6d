// The sound of a media file, by tape frame: each frame gets the stretch that lies under it in the file.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/deck/tape/clip_timing.h"
#include "platform/machine/outputs.h"

namespace kestrel {

class SoundTrack {
public:
    SoundTrack(MediaStream stream, ClipTiming timing, int samples_per_frame);

    // Silence where the file has none.
    std::vector<StereoSample> read(std::int32_t frame);

private:
    struct InputFormat {
        int rate = 0;
        int sample_format = 0;
        int channels = 0;
        bool operator==(const InputFormat&) const = default;
    };

    void restart_at(std::optional<DecodedFrame> first);
    void decode_more();
    void prepare_resampler(const AVFrame& frame);
    std::vector<StereoSample> resample(const AVFrame* frame);
    std::int64_t sample_at(double time) const;

    MediaStream stream_;
    ClipTiming timing_;
    int samples_per_frame_;
    std::int32_t next_frame_ = 0;
    std::optional<DecodedFrame> upcoming_;
    FfmpegPtr<SwrContext> resampler_;
    InputFormat input_format_;
    double input_end_ = 0;  // the file's time after the last sample that the resampler was given
    // Output samples are numbered from the clip's start. These follow one another from queue_start_ on.
    std::deque<StereoSample> queue_;
    std::int64_t queue_start_ = 0;
};

}  // namespace kestrel
