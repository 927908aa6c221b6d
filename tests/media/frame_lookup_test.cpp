// Finding frames on the disk through the catalogue: every frame of a file scattered over the disk, its key
// frames, and the bytes of any stretch of it.
#include <gtest/gtest.h>

#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/frame_lookup.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// A scattered video file is made in a fresh test workstation and read whole through DOS, and that
// copy is the yardstick for the catalogue's own lookups. The frame directory in the copy gives
// each frame's start and end, which the tests compare with the positions, key frames and bytes
// that the rtv_ functions find for file 1.
constexpr std::string_view kVideoPath = "C:\\JOB\\REEL001.AVS";
constexpr int kFrames = 400;
constexpr int kKeyInterval = 7;

class FrameLookup : public testing::Test {
protected:
    void SetUp() override {
        make_test_job();
        // Small pictures, so that many directory entries and frame boundaries meet cluster ends.
        make_test_reel({.number = 1,
                        .frames = kFrames,
                        .sound = TestSound::None,
                        .resolution = Resolution::Low,
                        .key_frame_interval = kKeyInterval,
                        .fragmented = true});
        file_ = dos_read_file(kVideoPath).value();
        // The word at offset 84 gives the file position of the directory, which holds one 32-bit
        // word for each frame. The reel must exist before this read.
        directory_ = read_record<LeU32>(file_, 84).value();
    }

    // The top bit of a directory word is no part of the position, so it is masked off: 0x80000406
    // means position 1030.
    uint32_t position_of(uint32_t frame) const {
        return read_record<LeU32>(file_, directory_ + 4 * frame).value() & 0x7FFFFFFF;
    }
    // A frame ends where the next begins. Frame 399 has no successor and ends where the directory
    // starts.
    uint32_t end_of(uint32_t frame) const {
        return frame + 1 < kFrames ? position_of(frame + 1) : directory_;
    }

    TestWorkstation workstation_;
    Bytes file_;
    uint32_t directory_ = 0;
};

TEST_F(FrameLookup, EveryFrameOfAScatteredFileIsWhereItsDirectorySays) {
    // Without sectors in the file's third extent the file would not be scattered enough, and the
    // loop below would prove little.
    ASSERT_GT(rtv_index_entry(rtv_file_entry(1).first_extent + 2).sector_count, 0u) << "not fragmented";
    for (uint32_t frame = 0; frame < kFrames; ++frame) {
        ASSERT_EQ(rtv_frame_position(1, frame), position_of(frame)) << frame;
        ASSERT_EQ(rtv_frame_end_position(1, frame), end_of(frame)) << frame;
    }
}

TEST_F(FrameLookup, KeyFramesLieAtTheirIntervals) {
    // Frames 6, 7 and 8 straddle an interval's edge. Frame 200 goes back 4 to key frame 196, while
    // 399 is 57 * 7, a key frame itself and also the last.
    for (const uint32_t frame : {0u, 1u, 6u, 7u, 8u, 200u, 399u}) {
        const KeyFrame key = rtv_find_key_frame(1, frame);
        const uint32_t key_frame = frame - frame % kKeyInterval;
        EXPECT_EQ(key.frames_back, frame - key_frame) << frame;
        EXPECT_EQ(key.position, position_of(key_frame)) << frame;
        EXPECT_EQ(key.size, end_of(key_frame) - position_of(key_frame)) << frame;
    }
}

TEST_F(FrameLookup, AnyStretchOfTheFileReadsAsDOSReadsIt) {
    // The stretches take in the file's start, the step from the last frame into the directory, the
    // 32768 boundary (32760 to 32779), and more than 64 KB from an odd position.
    for (const auto& [position, size] :
         {std::pair{0u, 2048u}, {directory_ - 3, 1500u}, {32760u, 20u}, {12345u, 70000u}}) {
        Bytes bytes(std::min<size_t>(size, file_.size() - position));
        ASSERT_TRUE(rtv_read_file_bytes(1, position, bytes)) << position;
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file_.begin() + position)) << position;
    }
    Bytes past(16);
    // 40000 bytes past the end is more than the slack of even a 32 KB cluster.
    EXPECT_FALSE(rtv_read_file_bytes(1, static_cast<uint32_t>(file_.size()) + 40000, past));
}

}  // namespace
}  // namespace kestrel
