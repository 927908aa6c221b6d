// The board's picture compression: its frame header, its budgets and quantisations, its delta frames, and its
// refusal of damaged data.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/board/picture/codec.h"
#include "support/marked_picture.h"

namespace kestrel {
namespace {

// Test pictures carry a mark that can be read back after coding, so a test can tell whether the
// right picture came through as well as how closely it matches. The tests encode at three
// qualities, decode, and compare size, header words, mark and luma error; damaged frames must
// either decode or leave the target picture as it was. An encoder carries state from frame to
// frame, so tests of single frames use a new one, while the delta test keeps one encoder and feeds
// each decoded picture into the next decode.
struct Quality {
    const char* name;
    int width_class;
    int16_t mode_bits;
    size_t budget;
};

// Medium and Low share a width class and differ in the mode bit and in the bytes a frame may take.
constexpr Quality kQualities[] = {{"High", kWideClass, 0, 20000},
                                  {"Medium", kNarrowClass, 0, 10000},
                                  {"Low", kNarrowClass, kLowModeBit, 5000}};

// An interval of 1 makes every frame a key frame. Both quantisations get the same value, so a
// test's setting holds for key and delta frames alike.
CompressionBlock block_for(const Quality& quality, int reference_interval = 1, int quantisation = 0) {
    CompressionBlock block;
    block.width_class = static_cast<int16_t>(quality.width_class);
    block.mode_bits = quality.mode_bits;
    block.reference_interval = static_cast<int16_t>(reference_interval);
    block.intra_quantisation = block.inter_quantisation = static_cast<int16_t>(quantisation);
    return block;
}

// Peak signal-to-noise ratio in decibels, from the mean squared luma error; higher is better. The
// floor of 1e-9 avoids a division by zero for equal pictures, which come out at about 138. Both
// pictures must have the same size.
double luma_psnr(const Picture& a, const Picture& b) {
    double squares = 0;
    for (size_t i = 0; i < a.y.size(); ++i) squares += std::pow(a.y[i] - b.y[i], 2);
    return 10 * std::log10(255.0 * 255.0 / std::max(squares / a.y.size(), 1e-9));
}

// Decodes onto a copy of the picture before, which a delta frame needs and a key frame can do
// without. A failed decode is reported, but the picture is still returned.
Picture decoded(ByteView frame, const Picture& before = Picture{}) {
    Picture picture = before;
    EXPECT_TRUE(decode_picture(frame, picture.planes()));
    return picture;
}

TEST(PictureCodec, KeyFramesCarryTheirFlagSizeAndEvenLengthInTheHeader) {
    for (const Quality& quality : kQualities) {
        SCOPED_TRACE(quality.name);
        PictureEncoder encoder;
        const Bytes frame = encoder.encode(marked_picture({1, 7}).planes(), block_for(quality));
        ASSERT_GE(frame.size(), sizeof(CodedFrameHeader));
        // Bit 0x04 of byte 2 marks a key frame. The word at 4 gives the frame's length in bits,
        // hence the 8 below, and the word at 8 stays zero unless the frame has been reduced.
        EXPECT_EQ(frame[2] & 0x04, 0x04);
        EXPECT_EQ(read_record<LeU32>(frame, 4).value(), frame.size() * 8);
        EXPECT_EQ(frame.size() % 2, 0u);
        EXPECT_EQ(read_record<LeU32>(frame, 8).value(), 0u);
        EXPECT_LE(frame.size(), quality.budget);
        EXPECT_EQ(read_frame_mark(decoded(frame).planes().y), (FrameMark{1, 7}));
    }
}

// Finer settings give larger frames and better pictures, and every frame stays within its budget.
TEST(PictureCodec, QuantisationTradesSizeForQuality) {
    const Picture picture = marked_picture({3, 40});
    for (const Quality& quality : kQualities) {
        SCOPED_TRACE(quality.name);
        // Both starting values are out of reach of a real frame, so the first round passes its
        // comparisons and sets the marks for the next.
        size_t last_size = SIZE_MAX;
        double last_psnr = 100;
        for (int quantisation = 0; quantisation <= kMaxQuantisation; quantisation += 7) {
            // A new encoder each time, so that no frame is coded against the one before.
            PictureEncoder encoder;
            const Bytes frame = encoder.encode(picture.planes(), block_for(quality, 1, quantisation));
            const double psnr = luma_psnr(decoded(frame), picture);
            EXPECT_LT(frame.size(), last_size);
            EXPECT_LT(psnr, last_psnr);
            EXPECT_LE(frame.size(), quality.budget);
            last_size = frame.size();
            last_psnr = psnr;
        }
    }
    PictureEncoder encoder;
    EXPECT_GT(luma_psnr(decoded(encoder.encode(picture.planes(), block_for(kQualities[0]))), picture), 35);
}

// With a reference interval of 4 every fourth frame is a key frame; the others carry only what changed, and
// decode on the frame before into the right picture.
TEST(PictureCodec, DeltaFramesBetweenKeyFramesBuildOnTheFrameBefore) {
    PictureEncoder encoder;
    Picture shown;
    const CompressionBlock block = block_for(kQualities[0], 4);
    std::vector<size_t> sizes;
    for (int frame = 0; frame < 9; ++frame) {
        // Frames 0 to 2 show one picture, 3 to 5 the next, 6 to 8 the last. With key frames at 0,
        // 4 and 8, the changes at 3 and 6 have to travel in delta frames.
        const Picture picture = marked_picture({2, frame / 3});  // each picture stays for three frames
        const Bytes coded = encoder.encode(picture.planes(), block);
        const auto header = coded_frame_header(coded);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->is_key(), frame % 4 == 0) << frame;
        // Frames must be decoded in order, each onto the result of the last, or the deltas would
        // build on the wrong picture.
        shown = decoded(coded, shown);
        EXPECT_EQ(read_frame_mark(shown.planes().y), (FrameMark{2, frame / 3})) << frame;
        EXPECT_GT(luma_psnr(shown, picture), 30) << frame;
        sizes.push_back(coded.size());
    }
    EXPECT_LT(sizes[2] * 4, sizes[0]) << "a frame that repeats the one before carries almost nothing";
}

TEST(PictureCodec, UltraQvKeepsToItsSizeLimitAndMarksTheReducedFrame) {
    const Picture picture = marked_picture({4, 12});
    const Bytes frame = encode_ultra_picture(picture.planes());
    ASSERT_TRUE(coded_frame_header(frame).has_value());
    EXPECT_LE(frame.size(), 22000u);
    // A frame that just meets the limit comes back unchanged.
    EXPECT_EQ(limit_coded_frame(frame, frame.size()), frame);

    // Half the size, rounded down to an even number because coded frames have even lengths: 1002
    // bytes would give 501, then 500.
    const size_t limit = frame.size() / 2 & ~size_t{1};
    const Bytes reduced = limit_coded_frame(frame, limit);
    EXPECT_LE(reduced.size(), limit);
    EXPECT_EQ(reduced.size() % 2, 0u);
    EXPECT_NE(read_record<LeU32>(reduced, 8).value(), 0u);
    EXPECT_EQ(read_frame_mark(decoded(reduced).planes().y), (FrameMark{4, 12}));
}

// Whatever is wrong with the data, decoding fails or gives some picture, and never touches what lies
// beyond the frame.
TEST(PictureCodec, DamagedFramesAreRefusedOrDecodeHarmlessly) {
    PictureEncoder encoder;
    const Bytes frame = encoder.encode(marked_picture({5, 1}).planes(), block_for(kQualities[1]));
    const Picture before = marked_picture({5, 2});
    // The lengths run from nothing at all to a frame that lacks only its last byte.
    for (const size_t size : {size_t{0}, size_t{15}, size_t{16}, frame.size() / 2, frame.size() - 1}) {
        Picture picture = before;
        EXPECT_FALSE(decode_picture(ByteView(frame).first(size), picture.planes())) << size;
        EXPECT_EQ(picture, before);
    }
    // A fixed seed gives the same 300 damages in every run, so a reported bit can be tried again.
    std::minstd_rand random(3);
    for (int trial = 0; trial < 300; ++trial) {
        Bytes damaged = frame;
        const size_t bit = random() % (damaged.size() * 8);
        // Bit 19, for example, lies in byte 2 under the mask 0x08.
        damaged[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
        Picture picture = before;
        // One flipped bit may still leave a frame that decodes, to whatever picture; only a
        // refusal has a fixed outcome, the picture untouched.
        if (!decode_picture(damaged, picture.planes())) {
            EXPECT_EQ(picture, before) << "bit " << bit;
        }
    }
}

}  // namespace
}  // namespace kestrel
