// A recording of the monitor and speakers during play, as `drive` makes one, judged by ffmpeg: the movie
// holds the frames that were played, and the sound the clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <numeric>

#include "driver/recorder.h"
#include "engine/file_play.h"
#include "engine/play_watch.h"
#include "platform/machine/clock.h"
#include "support/host.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kFrames = 30;

TEST(Recording, HoldsTheFramesAndTheSoundThatWerePlayed) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 1, .frames = kFrames});
    ScriptedInput input;
    ASSERT_TRUE(rtv_startup({.input = input.lend()}));
    rtv_request().mode = PlayMode::SingleFrame;
    rtv_build_file_events(1);
    rtv_request().out_limit = kFrames - 1;
    rtv_play();  // the monitor shows a picture before the recording starts
    machine_wait_fields(1);

    const std::string name = (workstation.studio() / "play").string();
    auto recorder = std::make_shared<Recorder>(name);
    const auto recording = std::make_shared<bool>(true);
    machine_on_field([recorder, recording] {
        if (*recording) recorder->add_field();
    });
    rtv_request().mode = PlayMode::Jog;
    rtv_request().speed = kNormalSpeed;
    rtv_request().ends_at_out_limit = true;
    rtv_play();
    machine_wait_fields(4);
    *recording = false;
    ASSERT_TRUE(recorder->finish());
    rtv_shutdown();

    const CommandResult probe = run_host_command({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                                  "stream=codec_type,width,nb_read_frames,sample_rate", "-of",
                                                  "csv=p=0", name + ".y4m"});
    ASSERT_EQ(probe.exit_code, 0) << probe.output;
    // The monitor shows the whole display buffer, with the picture in its top left quarter.
    EXPECT_EQ(probe.output.substr(0, 10), "video,512,") << probe.output;
    const CommandResult sound =
        run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,channels", "-of",
                          "csv=p=0", name + ".wav"});
    ASSERT_EQ(sound.exit_code, 0) << sound.output;
    EXPECT_EQ(sound.output.substr(0, 7), "22050,2");

    // Every distinct picture of the movie, in order, by way of ffmpeg's own decoding.
    const std::string grey = name + ".gray";
    const CommandResult decode =
        run_host_command({"ffmpeg", "-v", "error", "-y", "-i", name + ".y4m", "-vf",
                          "crop=iw/2:ih/2:0:0,scale=256:240", "-pix_fmt", "gray", "-f", "rawvideo", grey});
    ASSERT_EQ(decode.exit_code, 0) << decode.output;
    std::ifstream file(grey, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int> frames;
    for (size_t at = 0; at + kPictureWidth * kPictureHeight <= bytes.size();
         at += kPictureWidth * kPictureHeight) {
        const ConstPlane picture{bytes.data() + at, kPictureWidth, kPictureWidth, kPictureHeight};
        const std::optional<FrameMark> mark = read_frame_mark(picture);
        if (mark && (frames.empty() || frames.back() != mark->frame)) frames.push_back(mark->frame);
    }
    std::vector<int> expected(kFrames);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(frames, expected);

    // And the clicks of frames 0, 10 and 20, a third of a second apart.
    const std::string samples_path = name + ".pcm";
    const CommandResult pcm = run_host_command({"ffmpeg", "-v", "error", "-y", "-i", name + ".wav", "-ac",
                                                "1", "-f", "s16le", "-acodec", "pcm_s16le", samples_path});
    ASSERT_EQ(pcm.exit_code, 0) << pcm.output;
    std::ifstream pcm_file(samples_path, std::ios::binary);
    const Bytes pcm_bytes((std::istreambuf_iterator<char>(pcm_file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(pcm_bytes.size() / 2);
    std::memcpy(samples.data(), pcm_bytes.data(), samples.size() * 2);
    const std::vector<int> clicks = find_clicks(samples);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_NEAR(clicks[1] - clicks[0], 7350, 50);
    EXPECT_NEAR(clicks[2] - clicks[1], 7350, 50);
}

}  // namespace
}  // namespace kestrel
