// The AVS file as the writer lays it out and the reader takes it back, byte for byte where the format fixes
// the bytes.
#include <gtest/gtest.h>

#include <random>

#include "media/avs_file.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Writes AVS files and checks them twice, as raw bytes at fixed offsets and through AvsReader. A
// file is a 1024-byte header, then the frames, each with a short header of its own, then a
// directory with one 32-bit entry for each frame. A writer goes through create, append for each
// frame, and finish, and the file appears under its name only at finish. The later tests cut files
// short or flip bits, and expect a refusal or results that stay within bounds.
constexpr std::string_view kVideoPath = "C:\\JOB\\REEL001.AVS";
constexpr std::string_view kAudioPath = "C:\\JOB\\AUDL001.AVS";

// Reads a little-endian number. Callers often write the offset as a sum, the start of a block plus
// the place in it, so 220 + 120 is byte 120 of the block at 220.
uint32_t u32_at(const Bytes& bytes, size_t offset) {
    return read_record<LeU32>(bytes, offset).value();
}
uint16_t u16_at(const Bytes& bytes, size_t offset) {
    return read_record<LeU16>(bytes, offset).value();
}

// Picture data of that size, marked as a key frame or not in its byte 2.
Bytes picture_data(size_t size, bool is_key) {
    // The size must be at least 3, since byte 2 is set below without a check.
    Bytes data(size, 0x55);
    data[2] = is_key ? 0x04 : 0x00;
    return data;
}

Bytes written(std::string_view path) {
    return dos_read_file(path).value();
}

class AvsFileTest : public testing::Test {
protected:
    void SetUp() override { make_test_job(); }

    TestWorkstation workstation_;
};

TEST(AvsTemplate, PlacesItsBlocksAndFrameZeroWhereTheReadersExpectThem) {
    for (const AvsKind kind : {AvsKind::Video, AvsKind::Audio}) {
        const Bytes bytes = avs_header_template(kind);
        ASSERT_EQ(bytes.size(), 1024u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "IVDV");
        EXPECT_EQ(u16_at(bytes, 18), 3);
        // The header is a chain: the number at 36 leads to the block at 132, the one at byte 24 of
        // that block leads to the block at 220, and the one at 72 says that frame zero starts
        // right after the 1024 bytes.
        EXPECT_EQ(u16_at(bytes, 36), 132);
        EXPECT_EQ(std::string(bytes.begin() + 132, bytes.begin() + 136), "MRTS");
        EXPECT_EQ(u16_at(bytes, 132 + 24), 220);
        EXPECT_EQ(std::string(bytes.begin() + 220, bytes.begin() + 224),
                  kind == AvsKind::Video ? "GMIC" : "IDUA");
        EXPECT_EQ(u32_at(bytes, 72), 1024u);
    }
}

TEST_F(AvsFileTest, VideoFramesFollowEachOtherAndTheDirectoryFollowsThem) {
    AvsWriter writer;
    ASSERT_EQ(writer.create(kVideoPath, avs_video_format(kResolutionRtv21, 4)), AvsWriteResult::Written);
    ASSERT_TRUE(writer.append(picture_data(100, true)));
    ASSERT_TRUE(writer.append(picture_data(200, false)));
    ASSERT_TRUE(writer.append(picture_data(300, true)));
    ASSERT_TRUE(writer.finish());

    const Bytes file = written(kVideoPath);
    constexpr uint32_t p = 1024;
    // Each picture frame has a 20-byte header, so the three take 120 + 220 + 320 = 660 bytes, and
    // the directory adds 3 entries of 4 bytes.
    ASSERT_EQ(file.size(), p + 660 + 12);
    EXPECT_EQ(u32_at(file, 64), 3u);
    EXPECT_EQ(u32_at(file, 76), p + 660);
    EXPECT_EQ(u32_at(file, 84), p + 660);
    EXPECT_EQ(u16_at(file, 90), 30);
    EXPECT_EQ(u32_at(file, 220 + 120), 4u);
    EXPECT_EQ(u16_at(file, 220 + 128), kResolutionRtv21);
    const uint32_t positions[] = {p, p + 120, p + 340};
    // Each frame header holds the position of the frame before it, and the first holds 0.
    const uint32_t previous[] = {0, p, p + 120};
    const uint32_t sizes[] = {100, 200, 300};
    for (uint32_t f = 0; f < 3; ++f) {
        const uint32_t at = positions[f];
        EXPECT_EQ(u32_at(file, at), f);
        EXPECT_EQ(u32_at(file, at + 4), previous[f]);
        // The check word is a constant combined by exclusive or with the other words. For frame 1,
        // with 1024 as previous position and 200 bytes of data, it is 0x46524D48 ^ 1 ^ 0x400 ^
        // 0xC8 = 0x46524981.
        EXPECT_EQ(u32_at(file, at + 8), 0x46524D48u ^ f ^ previous[f] ^ sizes[f]);
        EXPECT_EQ(u32_at(file, at + 12), sizes[f]);
        EXPECT_EQ(u32_at(file, at + 16), 0u);
        // The top bit of a directory entry marks a key frame and the lower 31 bits hold the
        // position. Frame 1 is the one here without the mark.
        const uint32_t key = f == 1 ? 0 : 0x80000000;
        EXPECT_EQ(u32_at(file, p + 660 + 4 * f), positions[f] | key);
    }

    std::optional<AvsReader> reader = AvsReader::open(kVideoPath, AvsKind::Video);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->frame_count(), 3u);
    EXPECT_EQ(reader->format().reference_frames, 4u);
    Bytes data;
    ASSERT_TRUE(reader->read_frame(1, data));
    EXPECT_EQ(data, picture_data(200, false));
    // Frames count from 0, so 3 is the first number past the end.
    EXPECT_FALSE(reader->read_frame(3, data));
    // Frame 1 is no key frame, so the search goes back to 0, while frame 2 is one and is its own
    // answer.
    EXPECT_EQ(reader->key_frame_at_or_before(1), 0u);
    EXPECT_EQ(reader->key_frame_at_or_before(2), 2u);
}

TEST(AvsSoundFile, BlocksAreOfAFramesSamplesAndAllKeys) {
    for (const bool is_pal : {false, true}) {
        // avs_audio_format takes no argument and finds the television standard in the workstation,
        // which must therefore exist before the format is asked for.
        TestWorkstation studio({.is_pal = is_pal});
        make_test_job();
        // A block holds one frame's time of sound at 22050 one-byte samples a second: 22050 / 25 =
        // 882 for PAL and 22050 / 30 = 735 otherwise.
        const uint32_t block = is_pal ? 882 : 735;
        const AvsFormat format = avs_audio_format();
        ASSERT_EQ(format.bytes_per_frame, block);
        AvsWriter writer;
        ASSERT_EQ(writer.create(kAudioPath, format), AvsWriteResult::Written);
        ASSERT_TRUE(writer.append(Bytes(block, 1)));
        ASSERT_TRUE(writer.append(Bytes(block, 2)));
        ASSERT_TRUE(writer.finish());

        const Bytes file = written(kAudioPath);
        // A sound frame has a 16-byte header, 4 less than a picture frame. With blocks of 735
        // bytes the directory starts at 1024 + 2 * 751 = 2526.
        const uint32_t directory = 1024 + 2 * (16 + block);
        EXPECT_EQ(u32_at(file, 84), directory);
        EXPECT_EQ(u32_at(file, 132 + 20), block);
        EXPECT_EQ(u16_at(file, 220 + 140), 22050);
        EXPECT_EQ(u16_at(file, 220 + 144), 100);
        EXPECT_EQ(u16_at(file, 220 + 160), is_pal ? 25 : 30);
        EXPECT_EQ(u32_at(file, directory), 1024u | 0x80000000);
        EXPECT_EQ(u32_at(file, directory + 4), (1024u + 16 + block) | 0x80000000);
    }
}

TEST(FrameHeaderCheck, FailsForAnyFlippedBitOfTheWordsAndNotOfTheData) {
    Bytes frame(20 + 8);
    avs_store_frame_header(frame, AvsKind::Video, 7, 4096, 8);
    ASSERT_TRUE(avs_parse_frame_header(frame, 2).has_value());
    // Goes through the 160 bits of the header, each on a fresh copy. One flipped bit changes
    // exactly one bit of an exclusive or, so it cannot cancel out.
    for (size_t bit = 0; bit < 20 * 8; ++bit) {
        Bytes damaged = frame;
        damaged[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
        EXPECT_FALSE(avs_parse_frame_header(damaged, 2).has_value()) << "bit " << bit;
    }
    // Byte 24 lies in the data after the 20 header bytes. The check word does not cover it, so
    // damaged data still comes with a valid header.
    frame[24] ^= 0xFF;
    EXPECT_TRUE(avs_parse_frame_header(frame, 2).has_value());
    EXPECT_FALSE(avs_parse_frame_header(ByteView(frame).first(19), 2).has_value());
}

TEST_F(AvsFileTest, TheReaderRefusesWhatIsCutShortOrNotOfItsKind) {
    make_test_reel({.number = 1, .frames = 5, .sound = TestSound::Mono});
    const Bytes whole = written(kVideoPath);
    EXPECT_FALSE(AvsReader::open("C:\\JOB\\AUDM001.AVS", AvsKind::Video).has_value());
    EXPECT_FALSE(AvsReader::open("C:\\JOB\\REEL009.AVS", AvsKind::Video).has_value());
    // One missing byte already breaks the directory at the end. With 1024 bytes there is a header
    // and no frames, and with 100 not even a whole header.
    for (const size_t size : {whole.size() - 1, size_t{1500}, size_t{1024}, size_t{100}, size_t{0}}) {
        ASSERT_TRUE(dos_write_file(kVideoPath, ByteView(whole).first(size)));
        EXPECT_FALSE(AvsReader::open(kVideoPath, AvsKind::Video).has_value()) << size << " bytes";
    }
}

// Whatever is flipped, the reader refuses the file or gives frames of the right number and sizes.
TEST_F(AvsFileTest, TheReaderSurvivesAnyFlippedBit) {
    make_test_reel({.number = 1, .frames = 6, .sound = TestSound::None});
    const Bytes whole = written(kVideoPath);
    // The fixed seed gives the same 300 bits on each run, so a failure can be repeated from the
    // bit it names.
    std::minstd_rand random(7);
    for (int trial = 0; trial < 300; ++trial) {
        Bytes damaged = whole;
        const size_t bit = random() % (damaged.size() * 8);
        damaged[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
        ASSERT_TRUE(dos_write_file(kVideoPath, damaged));
        std::optional<AvsReader> reader = AvsReader::open(kVideoPath, AvsKind::Video);
        if (!reader) continue;
        // Goes one past the last frame to try a number that must be refused. The limit of 10 keeps
        // the loop short when the flipped bit made the frame count huge.
        for (uint32_t frame = 0; frame <= reader->frame_count() && frame < 10; ++frame) {
            Bytes data;
            if (reader->read_frame(frame, data)) {
                // A damaged size must not be believed: no frame can hold more data than the whole
                // file.
                EXPECT_LE(data.size(), whole.size()) << "bit " << bit;
            }
            EXPECT_LE(reader->key_frame_at_or_before(frame), frame);
        }
    }
}

TEST_F(AvsFileTest, AFileAppearsOnlyWhenItIsFinished) {
    make_test_reel({.number = 1, .frames = 5, .sound = TestSound::None});
    const Bytes before = written(kVideoPath);
    {
        // This writer goes out of scope without finish, so its one frame must not replace the reel
        // that already has this name.
        AvsWriter writer;
        ASSERT_EQ(writer.create(kVideoPath, avs_video_format(kResolutionRtv20, 1)), AvsWriteResult::Written);
        ASSERT_TRUE(writer.append(picture_data(64, true)));
    }
    EXPECT_EQ(written(kVideoPath), before);
}

TEST_F(AvsFileTest, WritingWithoutATemplateSaysSo) {
    ASSERT_TRUE(dos_remove("C:\\KESTREL\\video.hdr"));
    AvsWriter writer;
    EXPECT_EQ(writer.create(kVideoPath, avs_video_format(kResolutionRtv20, 1)),
              AvsWriteResult::TemplateMissing);
    // After a failed create there is no file to add to, and append says so by returning false.
    EXPECT_FALSE(writer.append(picture_data(64, true)));
    // At 600 bytes the template is shorter than the 1024 of a whole header, which has an answer of
    // its own, apart from a missing one.
    ASSERT_TRUE(dos_write_file("C:\\KESTREL\\video.hdr", Bytes(600)));
    EXPECT_EQ(avs_create_from_template(kVideoPath, AvsKind::Video), AvsWriteResult::TemplateShort);
}

}  // namespace
}  // namespace kestrel
