// The picture tool's compressing threads: many frames at once, each made and compressed on one thread and
// received in the order sent.
#include <gtest/gtest.h>

#include <atomic>

#include "support/marked_picture.h"
#include "tools/picmrg/jpeg_frames.h"

namespace kestrel {
namespace {

constexpr int kQuality = 75;

Bytes received_bytes(JpegFrames& frames) {
    const ByteView jpeg = frames.receive();
    return {jpeg.begin(), jpeg.end()};
}

TEST(MovieFrames, EachFrameComesBackInTurnAsItsOwnPictureCompressed) {
    constexpr int kDistinct = 5;
    std::vector<Picture> pictures;
    std::vector<Bytes> alone;
    for (int i = 0; i < kDistinct; ++i) {
        pictures.push_back(marked_picture({5, i}));
        JpegFrames one(kPictureWidth, kPictureHeight, kQuality);
        one.send([&, i](Picture&) -> const Picture& { return pictures[static_cast<std::size_t>(i)]; });
        const ByteView jpeg = one.receive();
        alone.emplace_back(jpeg.begin(), jpeg.end());
        ASSERT_FALSE(alone.back().empty());
    }

    // More frames than may wait, so that the threads go round their frames many times; half of the pictures
    // are made in the thread's own room.
    JpegFrames frames(kPictureWidth, kPictureHeight, kQuality);
    const int count = static_cast<int>(frames.room()) * 5 + 3;
    std::atomic<int> made = 0;
    int received = 0;
    for (int k = 0; k < count; ++k) {
        frames.send([&, k](Picture& room) -> const Picture& {
            ++made;
            const Picture& picture = pictures[static_cast<std::size_t>(k % kDistinct)];
            if (k % 2 == 0) return picture;
            room = picture;
            return room;
        });
        if (k % 7 == 0) {
            frames.wait_until_made();
            EXPECT_EQ(made, k + 1);
        }
        if (frames.waiting() == frames.room()) {
            ASSERT_EQ(received_bytes(frames), alone[static_cast<std::size_t>(received % kDistinct)])
                << received;
            ++received;
        }
    }
    for (; frames.waiting() > 0; ++received)
        ASSERT_EQ(received_bytes(frames), alone[static_cast<std::size_t>(received % kDistinct)]) << received;
    EXPECT_EQ(received, count);
    EXPECT_TRUE(frames.receive().empty());
}

}  // namespace
}  // namespace kestrel
