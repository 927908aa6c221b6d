// Entering files in the catalogue: what it takes from a good file, and every way in which it refuses a bad
// one without reading past what is there.
#include <gtest/gtest.h>

#include <random>

#include "media/catalog.h"
#include "media/drive_map.h"
#include "media/registration.h"
#include "media/still_file.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Each test starts from a good reel of twelve frames with mono sound, changes a file, its cluster
// chain or the drive settings, and registers the file again with ed_fxprep_avs_file. The result
// code is checked, and often the catalogue entry as well, since a refusal must also take away what
// an earlier registration left. Changes go through DOS for file contents and through the drive map
// for cluster chains, so registration meets them on the disk.
constexpr std::string_view kVideoPath = "C:\\JOB\\REEL001.AVS";
constexpr int kFrames = 12;

// Overwrites bytes in place, so that the file keeps its clusters.
void overwrite(std::string_view path, uint32_t offset, ByteView bytes) {
    // Opening comes first in the chain below, so nothing is written through an empty optional. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Update);
    ASSERT_TRUE(file && file->write_at(offset, bytes) && file->close());
}

void overwrite_u32(std::string_view path, uint32_t offset, uint32_t value) {
    const LeU32 bytes(value);
    overwrite(path, offset, bytes_of(bytes));
}

void overwrite_u16(std::string_view path, uint32_t offset, uint16_t value) {
    const LeU16 bytes(value);
    overwrite(path, offset, bytes_of(bytes));
}

// Reads the file afresh at each call, so the value reflects earlier overwrites. A missing file or
// an offset beyond its end throws and fails the test.
uint32_t read_u32(std::string_view path, uint32_t offset) {
    return read_record<LeU32>(dos_read_file(path).value(), offset).value();
}

class RegistrationTest : public testing::Test {
protected:
    // Making the reel also enters it in the catalogue: the first test reads entries 1 and 1001
    // without registering anything itself.
    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = kFrames, .sound = TestSound::Mono});
    }

    TestWorkstation workstation_;
};

TEST_F(RegistrationTest, AGoodFileGetsItsFramesPositionsAndLevels) {
    const CatalogFileEntry& video = rtv_file_entry(1);
    EXPECT_EQ(video.status, FileStatus::Present);
    EXPECT_EQ(video.frame_count, uint32_t{kFrames});
    EXPECT_EQ(video.part_count, 2);
    EXPECT_EQ(video.format, kFormatRtv20);
    EXPECT_EQ(video.first_frame_position, 1024u);
    const uint32_t directory = read_u32(kVideoPath, 84);
    EXPECT_EQ(video.directory_position, directory);
    // The frames end where the directory begins, so both fields hold the same position.
    EXPECT_EQ(video.end_position, directory);
    // The last of twelve words stands 4 * 11 = 44 bytes into the directory; its top bit is not
    // part of the position.
    EXPECT_EQ(video.last_frame_position, read_u32(kVideoPath, directory + 4 * (kFrames - 1)) & 0x7FFFFFFF);
    EXPECT_EQ(video.drive_letter, 'C');

    const CatalogFileEntry& sound = rtv_file_entry(1001);
    EXPECT_EQ(sound.status, FileStatus::Present);
    EXPECT_EQ(sound.part_count, 1);
    EXPECT_EQ(sound.audio_kind, 'M');
    EXPECT_EQ(sound.left_level, 100);
    EXPECT_EQ(sound.right_level, 100);
}

// One 32-bit overwrite of a good file and the result it must lead to. The offset is unsigned and
// reaches write_at unchanged, so it counts from the start of the file.
struct Damage {
    const char* what;
    uint32_t offset;  // from the end of the file when negative
    uint32_t value;
    RegisterResult result;
};

// Offsets of the header's own fields, and of the last frame's header through the directory.
TEST_F(RegistrationTest, RefusesAFileWhoseHeaderOrEndFramesAreDamaged) {
    // The good bytes and both positions are taken before any damage, because the table below and
    // each restored file depend on them.
    const Bytes good = dos_read_file(kVideoPath).value();
    const uint32_t directory = read_u32(kVideoPath, 84);
    const uint32_t last_frame = read_u32(kVideoPath, directory + 4 * (kFrames - 1)) & 0x7FFFFFFF;
    // Some values aim at arithmetic: 0x40000001 frames of 4 bytes each come to 4 in 32 bits, so a
    // wrapped directory size would seem to fit. 0x80000000 | 1030 masks to 1030, six bytes into
    // the first frame, where no frame header starts, and 0xFFFFFFF0 masks to 0x7FFFFFF0, far past
    // the file.
    const Damage damages[] = {
        {"file mark", 0, 0x56444958, RegisterResult::BadSignature},
        {"version", 18, 4, RegisterResult::BadVersion},
        {"stream block beyond the header", 36, 2040, RegisterResult::BadSignature},
        {"media block mark", 220, 0, RegisterResult::BadSignature},
        {"no frames", 64, 0, RegisterResult::NoFrames},
        {"more frames than the file holds", 64, 1'000'000, RegisterResult::Truncated},
        {"a frame count that wraps the directory round", 64, 0x40000001, RegisterResult::Truncated},
        {"frames after the directory", 76, directory + 4, RegisterResult::Truncated},
        {"directory past the end", 84, 0x7FFFFF00, RegisterResult::Truncated},
        {"resolution", 220 + 128, 300, RegisterResult::UnknownFormat},
        {"first frame's number", 1024, 1, RegisterResult::BadFrameHeader},
        {"last frame's size", last_frame + 12, 7, RegisterResult::BadFrameHeader},
        {"last frame's place", directory + 4 * (kFrames - 1), 0x80000000 | 1030,
         RegisterResult::BadFrameHeader},
        {"last frame's place past the file", directory + 4 * (kFrames - 1), 0xFFFFFFF0,
         RegisterResult::BadFrameHeader},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Every round restores the file and registers it successfully first. That keeps the
        // damages apart, and the entry is then known to be present, so its absence at the end
        // shows that the refusal removed it.
        ASSERT_TRUE(dos_write_file(kVideoPath, good));
        ASSERT_EQ(ed_fxprep_avs_file(kVideoPath), RegisterResult::Registered);
        overwrite_u32(kVideoPath, damage.offset, damage.value);
        EXPECT_EQ(ed_fxprep_avs_file(kVideoPath), damage.result);
        EXPECT_FALSE(rtv_file_present(1));
    }
}

// The image block stands at 220 in the test reels; its resolution code at +128 names the format.
TEST_F(RegistrationTest, EachResolutionCodeGivesItsFormat) {
    const std::pair<uint16_t, uint8_t> codes[] = {
        {195, kFormatRtv15}, {200, kFormatRtv20}, {201, kFormatRtv21}, {445, kFormatUltraQv}};
    for (const auto& [code, format] : codes) {
        SCOPED_TRACE(code);
        // No restoring is needed between rounds, as each code replaces the one before in the same
        // two bytes.
        overwrite_u16(kVideoPath, 220 + 128, code);
        ASSERT_EQ(ed_fxprep_avs_file(kVideoPath), RegisterResult::Registered);
        EXPECT_EQ(rtv_file_entry(1).format, format);
    }
}

// The levels are words in the audio block; the entry keeps their low bytes.
TEST_F(RegistrationTest, ASoundFileTakesItsLevelsFromItsAudioBlock) {
    constexpr std::string_view kSoundPath = "C:\\JOB\\AUDM001.AVS";
    // 0x0140 does not fit a byte: the entry keeps 0x40 and drops the high 0x01. The right level,
    // 55, fits whole.
    overwrite_u16(kSoundPath, 220 + 144, 0x0140);
    overwrite_u16(kSoundPath, 220 + 146, 55);
    ASSERT_EQ(ed_fxprep_avs_file(kSoundPath), RegisterResult::Registered);
    const CatalogFileEntry& sound = rtv_file_entry(1001);
    EXPECT_EQ(sound.left_level, 0x40);
    EXPECT_EQ(sound.right_level, 55);
    // The sound entry has this format although the reel's video is kFormatRtv20.
    EXPECT_EQ(sound.format, kFormatRtv15);
}

// A still's label lies in three pieces round the entry's status and disk fields, its flags at the end.
TEST_F(RegistrationTest, AStillPutsItsLabelAndFlagsRoundTheEntrysOwnFields) {
    constexpr std::string_view kStillPath = "C:\\JOB\\STIL007.UVI";
    auto still = std::make_unique<StillImageFile>();
    // Thirty characters, so that the label fills all three pieces of the entry: 4 + 19 + 7.
    still->descriptor.set_label("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    still->descriptor.flags = {7, 9};
    ASSERT_TRUE(still_save(kStillPath, *still));
    ASSERT_EQ(ed_fxprep_avs_file(kStillPath), RegisterResult::Registered);

    // A reference, not a copy: the frame count checked after each refusal below is read from the
    // catalogue's current record.
    const CatalogFileEntry& entry = rtv_file_entry(kStillFileBase + 7);
    // The label's pieces share the record with other fields, so they are checked as raw bytes: 0
    // to 3, 5 to 23 and 33 to 39, then the flags at 40 and 41.
    const ByteView bytes = bytes_of(entry);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(text.substr(0, 4), "ABCD");
    EXPECT_EQ(text.substr(5, 19), "EFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(text.substr(33, 7), "XYZ0123");
    EXPECT_EQ(bytes[40], 7);
    EXPECT_EQ(bytes[41], 9);
    EXPECT_EQ(entry.status, FileStatus::Present);
    EXPECT_EQ(entry.drive_letter, 'C');
    EXPECT_EQ(entry.sector_size, ed_rawdisk_open_drive('C')->bytes_per_sector);
    EXPECT_EQ(ed_still_label(7), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");

    // The signature is spoiled first, in the whole file. The cut file is then written from the
    // copy in memory, whose signature is intact, so its length is the only trouble.
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut short" : "no signature");
        if (cut) {
            ASSERT_TRUE(dos_write_file(kStillPath, bytes_of(*still).first(kStillPictureBytes + 20)));
        } else {
            overwrite_u16(kStillPath, kStillPictureBytes, 0);
        }
        EXPECT_EQ(ed_fxprep_avs_file(kStillPath),
                  cut ? RegisterResult::Truncated : RegisterResult::BadSignature);
        EXPECT_FALSE(still_present(7));
        EXPECT_EQ(entry.frame_count, 0u);
    }
}

TEST_F(RegistrationTest, RefusesAFileCutShortAnywhere) {
    const Bytes good = dos_read_file(kVideoPath).value();
    // The cuts lose the last byte, then 48 bytes, as many as the directory's words take, then half
    // the file. 1100 ends shortly after the first frame's start at 1024, 1024 leaves no frame at
    // all, and 40 ends inside the header.
    for (const size_t size : {good.size() - 1, good.size() - 4 * kFrames, good.size() / 2, size_t{1100},
                              size_t{1024}, size_t{40}}) {
        ASSERT_TRUE(dos_write_file(kVideoPath, ByteView(good).first(size)));
        // The reason may differ with the place of the cut, so only the refusal itself is required.
        EXPECT_NE(ed_fxprep_avs_file(kVideoPath), RegisterResult::Registered) << size << " bytes";
        EXPECT_FALSE(rtv_file_present(1));
    }
}

TEST_F(RegistrationTest, RefusesAFileWhoseClusterChainLoops) {
    std::optional<DriveMap> map = ed_rawdisk_open_drive('C');
    const RawDirEntry entry = ed_rawdisk_find_file(*map, kVideoPath).value();
    const std::vector<uint16_t> chain = ed_rawdisk_chain(*map, entry.first_cluster).value();
    // The last cluster now leads back to the first, so a walk along the chain never meets an end
    // mark and has to stop by some other rule.
    ed_rawdisk_set_fat_entry(*map, chain.back(), chain.front());
    // Registration is given only a path, so the loop must be on the disk and not just in this map.
    // Every copy of the table has to be written.
    ASSERT_EQ(ed_rawdisk_fat_write_back(*map), map->fat_count);
    EXPECT_EQ(ed_fxprep_avs_file(kVideoPath), RegisterResult::BadChain);
}

TEST_F(RegistrationTest, RefusesTheFilesOfADirectoryWhoseChainLoops) {
    std::optional<DriveMap> map = ed_rawdisk_open_drive('C');
    const RawDirEntry job = ed_rawdisk_find_path(*map, "C:\\JOB").value();
    // The directory's first cluster becomes its own successor, the shortest loop there is. The
    // file's own entry and chain stay as they were.
    ed_rawdisk_set_fat_entry(*map, job.first_cluster, job.first_cluster);
    ASSERT_EQ(ed_rawdisk_fat_write_back(*map), map->fat_count);
    EXPECT_EQ(ed_rawdisk_find_path(*map, kVideoPath), std::nullopt);
    EXPECT_NE(ed_fxprep_avs_file(kVideoPath), RegisterResult::Registered);
}

// Cluster numbers were once taken as signed.
TEST_F(RegistrationTest, TakesAFileBeyondCluster32767) {
    // Read as a signed 16-bit number, 40000 would be -25536.
    move_to_clusters(kVideoPath, 40000);
    ASSERT_EQ(ed_fxprep_avs_file(kVideoPath), RegisterResult::Registered);
    const CatalogExtent& extent = rtv_index_entry(rtv_file_entry(1).first_extent);
    const DriveMap map = ed_rawdisk_open_drive('C').value();
    EXPECT_EQ(extent.first_sector, ed_rawdisk_cluster_sector(map, 40000));
    // The first extent alone must reach at least to the directory, counted in whole sectors.
    EXPECT_GE(extent.sector_count, read_u32(kVideoPath, 84) / map.bytes_per_sector);
}

TEST(RegistrationOnAtDisks, RefusesFilesWhileTheStreamBuffersAreInExpandedMemory) {
    for (const bool in_ems : {true, false}) {
        StudioSettings settings{.stream_buffers_in_ems = in_ems};
        settings.drives[2].controller = DiskController::At;
        TestWorkstation workstation(settings);
        make_test_job();
        // The reel is made on D, whose controller these settings leave alone, and then copied to
        // C, the AT drive. Both rounds thus register the same kind of file, and only the place of
        // the stream buffers differs.
        make_test_reel({.number = 1, .frames = 3, .drive = 'D', .sound = TestSound::None});
        ASSERT_TRUE(dos_copy_file("D:\\JOB\\REEL001.AVS", kVideoPath));
        EXPECT_EQ(ed_fxprep_avs_file(kVideoPath),
                  in_ems ? RegisterResult::AtDiskWithEmsBuffers : RegisterResult::Registered);
    }
}

}  // namespace
}  // namespace kestrel
