// kinload: the system block from the workstation and the job's settings, the board, the catalogue of every
// drive with its log of refused files, and the program that it starts.
#include <gtest/gtest.h>

#include "engine/board/preparation.h"
#include "media/catalog.h"
#include "media/drive_map.h"
#include "platform/board/memory.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "tools/kinload/kinload.h"

namespace kestrel {
namespace {

// A missing log reads as empty text. A search for a message then fails as it should, but a check
// that something is absent would pass, so it needs a positive check beside it.
std::string log_text() {
    const std::optional<Bytes> log = dos_read_file("C:\\JOB\\kinload.log");
    return log ? std::string(log->begin(), log->end()) : "";
}

// Drives are indexed from A: as 0, so 3 is D: and 4 is E:. C: keeps its default, which the system
// block reports as a SCSI disk; together they cover three controller kinds.
StudioSettings three_kinds_of_disk() {
    StudioSettings settings{.is_pal = true, .audio_channels = 4, .stream_buffers_in_ems = false};
    settings.drives[3] = {DriveMedium::Hard, DiskController::At};
    settings.drives[4] = {DriveMedium::Hard, DiskController::Abios};
    return settings;
}

TEST(Kinload, BuildsTheSystemBlockFromTheWorkstationAndTheJob) {
    TestWorkstation workstation(three_kinds_of_disk(), SupportFiles::Installed);
    make_test_job();
    // The settings must be in the job before kinload_prepare reads them. The file has no path
    // because make_test_job leaves the job's directory current.
    ASSERT_TRUE(dos_write_text("ks.ini",
                               "CaptureRes= High\nCaptureStills= 4\nCaptureRelQuant= 99\nExportRes= Low\n"));
    ASSERT_TRUE(kinload_prepare());

    const SystemBlock& block = system_block();
    EXPECT_TRUE(block.is_pal);
    EXPECT_EQ(block.frame_rate(), 25);
    EXPECT_EQ(block.audio_channels, 4);
    // At PAL's 25 frames a second, 882 bytes a frame make 22050 bytes a second.
    EXPECT_EQ(block.audio_bytes_per_frame, 882);
    EXPECT_FALSE(block.buffers_in_ems);
    EXPECT_EQ(block.drive_kind('A'), kDriveUnusable);
    EXPECT_TRUE(is_scsi_drive_kind(block.drive_kind('C')));
    EXPECT_EQ(block.drive_kind('D'), kDriveAtDisk);
    EXPECT_EQ(block.drive_kind('E'), kDriveAbios);
    EXPECT_EQ(block.last_drive_letter(), 'E');

    const CompressionSettings capture = block.compression.get(CompressionPurpose::Capture);
    EXPECT_EQ(capture.resolution(), Resolution::High);
    EXPECT_EQ(capture.reference_frames, 4);
    // The file asks for 99, above the range, and the value is brought down to the maximum instead
    // of being refused.
    EXPECT_EQ(capture.inter_quantization, kMaxQuantization);
    EXPECT_EQ(block.compression.get(CompressionPurpose::Export).resolution(), Resolution::Low);
    EXPECT_NE(block.font_word[1], 0) << "the board got its fonts";

    // Read back from the board's memory, to show that the settings reached it and not only the
    // system block. High resolution arrives as the wide class, and the 4 stills as the reference
    // interval.
    const CompressionBlock on_board = dvi_read_compression_block(CompressionPurpose::Capture);
    EXPECT_EQ(on_board.width_class, kWideClass);
    EXPECT_EQ(on_board.reference_interval, 4);
    EXPECT_EQ(on_board.inter_quantisation, kMaxQuantisation);
    EXPECT_EQ(dvi_read_compression_block(CompressionPurpose::Export).mode_bits & kLowModeBit, kLowModeBit);
    // The band under the pictures carries the names of the two monitors' halves, in light letters.
    const Planes band = board_planes(kEditHeaderImage, kDisplayWidth, kScreenBandHeight);
    // Counting bright pixels shows that lettering was drawn without tying the test to the shape of
    // the font.
    int light = 0;
    for (int y = 0; y < band.y.height; ++y) {
        for (int x = 0; x < band.y.width; ++x) light += band.y.row(y)[x] > 150 ? 1 : 0;
    }
    EXPECT_GT(light, 50);
}

TEST(Kinload, CataloguesEveryDriveAndNamesTheFilesThatItRefuses) {
    TestWorkstation workstation(three_kinds_of_disk(), SupportFiles::Installed);
    make_test_job();
    make_test_reel({.number = 1, .frames = 8});
    make_test_reel({.number = 2, .frames = 8, .drive = 'D'});
    make_test_reel({.number = 3, .frames = 8, .drive = 'E', .sound = TestSound::Mono});
    make_test_reel({.number = 4, .frames = 8, .sound = TestSound::None});
    // REEL004 keeps only its first half, so it still begins like a proper reel and must be caught
    // by its length.
    const Bytes whole = dos_read_file("C:\\JOB\\REEL004.AVS").value();
    ASSERT_TRUE(dos_write_file("C:\\JOB\\REEL004.AVS", ByteView(whole).first(whole.size() / 2)));
    // The same number now exists on two drives. The copy on C: stays in the catalogue, and the one
    // on D: is refused.
    ASSERT_TRUE(dos_copy_file("C:\\JOB\\REEL001.AVS", "D:\\JOB\\REEL001.AVS"));
    ASSERT_TRUE(dos_write_text("E:\\JOB\\REEL005.AVS", "not a film"));

    ASSERT_TRUE(kinload_prepare());
    // A reel's sound is catalogued beside it under numbers raised by 1000 for each track: reel 1
    // also fills 1001 and 2001, and the mono reel 3 fills 1003.
    for (const int number : {1, 2, 3, 1001, 2001, 1003}) EXPECT_TRUE(rtv_file_present(number)) << number;
    EXPECT_EQ(rtv_file_entry(2).drive_letter, 'D');
    EXPECT_EQ(rtv_file_entry(3).drive_letter, 'E');
    for (const int number : {4, 5}) EXPECT_FALSE(rtv_file_present(number)) << number;

    const std::string log = log_text();
    EXPECT_NE(log.find("Refused C:\\JOB\\REEL004.AVS: truncated"), std::string::npos) << log;
    EXPECT_NE(log.find("Refused D:\\JOB\\REEL001.AVS: another file has the same number"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Refused E:\\JOB\\REEL005.AVS"), std::string::npos) << log;
    // The log names refused files only, so an accepted reel must not appear. The checks above have
    // already shown that the log is not empty.
    EXPECT_EQ(log.find("REEL002"), std::string::npos) << log;
}

// A job directory whose cluster chain comes back on itself costs its files, and nothing else.
TEST(Kinload, SurvivesADirectoryWhoseChainLoops) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 1, .frames = 4, .sound = TestSound::None});
    make_test_reel({.number = 2, .frames = 4, .drive = 'D', .sound = TestSound::None});
    std::optional<DriveMap> map = ed_rawdisk_open_drive('D');
    const RawDirEntry job = ed_rawdisk_find_path(*map, "D:\\JOB").value();
    // The directory's first cluster now names itself as the next one, so a reader that simply
    // follows the chain would never come to an end.
    ed_rawdisk_set_fat_entry(*map, job.first_cluster, job.first_cluster);
    // The change exists only in the map until it is written back. The result counts the copies of
    // the allocation table that were written, and all must agree.
    ASSERT_EQ(ed_rawdisk_fat_write_back(*map), map->fat_count);

    kinload_prepare();
    // Reel 1 on C: is still found, so the broken directory on D: did not end the search of the
    // drives.
    EXPECT_TRUE(rtv_file_present(1));
    EXPECT_FALSE(rtv_file_present(2));
    EXPECT_NE(log_text().find("Refused D:\\JOB: too fragmented, or its cluster chain is broken."),
              std::string::npos)
        << log_text();
}

TEST(Kinload, SaysSoWhenTheFontsAreMissing) {
    // No support files are installed here, and the log is already in the job when make_test_job
    // returns, so the test needs no kinload_prepare of its own.
    TestWorkstation workstation;
    make_test_job();
    EXPECT_NE(log_text().find("fonts are missing"), std::string::npos);
}

// kinload prepares, then hands over to the program that it was given, with that program's arguments.
TEST(Kinload, StartsTheProgramThatItIsGiven) {
    TestWorkstation workstation;
    make_test_job();
    // The call runs in a child process, because it ends the process. Its message is therefore read
    // through the workstation afterwards, not from variables that the child changed.
    EXPECT_EXIT(kinload_main({"1", "kinload", "extra"}), testing::ExitedWithCode(kExitFatal), "");
    EXPECT_EQ(workstation.last_message(), "spawn error 2 kinload") << "the exec was diverted";
    EXPECT_EXIT(kinload_main({"1"}), testing::ExitedWithCode(kExitFatal), "");

    // The real kinload, which starts kinload again without a program.
    const std::optional<int> code = machine_run("kinload", {"2", "kinload"});
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, kExitFatal);
    EXPECT_EQ(workstation.last_message(), "Usage: kinload MODE PROGRAM [ARGUMENT]...");
}

}  // namespace
}  // namespace kestrel
