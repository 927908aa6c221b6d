// The studio folder and kssys.ini.
#include "platform/studio/studio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/dos/file.h"
#include "platform/machine/host.h"
#include "platform/studio/settings_file.h"
#include "support/host.h"
#include "support/scratch_folder.h"

namespace kestrel {
namespace {

// A second start says what to do about it.
const std::string kInUse =
    " is already in use, by another Kestrel window: close that window first, or open another studio with "
    "--studio DIR";

namespace fs = std::filesystem;

// The two texts are compared instead of the two structs, so each key that the writer puts out must
// be read back to the same value. A setting the writer left out would not be noticed here.
TEST(Settings, TheWrittenTextReadsBackAndCommentsAreIgnored) {
    StudioSettings settings;
    settings.is_pal = true;
    settings.audio_channels = 4;
    settings.monitors = 1;
    settings.reader = ReaderKind::Visca;
    // Drives are indexed by their letter counted from A: 3 is D, as the DRIVEd line below shows,
    // and 4 is E.
    settings.drives[3] = {DriveMedium::Hard, DiskController::At, 300, 512, true};
    settings.drives[4] = {DriveMedium::Optical, DiskController::Scsi, 600, 1024};
    const std::string text = studio_settings_text(settings);
    const ParsedSettings parsed = studio_parse_settings(text);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(studio_settings_text(parsed.settings), text);

    // Blanks around words, the case of keys and values, a carriage return, an empty line and both
    // comment signs, # and ;, must make no difference.
    const ParsedSettings loose =
        studio_parse_settings("  standard=pal # as in Europe\r\n\n; nothing\nDRIVEd = none\n");
    EXPECT_EQ(loose.error, "");
    EXPECT_TRUE(loose.settings.is_pal);
    EXPECT_EQ(loose.settings.drives[3].medium, DriveMedium::None);
    EXPECT_EQ(loose.settings.monitors, 2) << "what the text leaves out keeps its default";
}

TEST(Settings, ABadLineIsNamedWithWhatIsAllowed) {
    const std::pair<const char*, const char*> cases[] = {
        {"Monitors = 3", "line 2, \"Monitors = 3\": Monitors must be 1 to 2"},
        {"Standard = SECAM", "line 2, \"Standard = SECAM\": Standard must be NTSC or PAL"},
        {"AudioChannels = 5", "line 2, \"AudioChannels = 5\": AudioChannels must be 2, 4 or 6"},
        {"Colour = Blue", "line 2, \"Colour = Blue\": there is no such key"},
        {"Monitors", "line 2, \"Monitors\": expected Key = Value"},
        {"ExpandedMemoryPages = -1",
         "line 2, \"ExpandedMemoryPages = -1\": ExpandedMemoryPages must be 0 to 896"},
        {"DriveB = Hard", "line 2, \"DriveB = Hard\": disks are DriveC to DriveZ"},
        {"DriveC = None", "line 2, \"DriveC = None\": DriveC must be Hard"},
        {"DriveD = Hard SCSI 4",
         "line 2, \"DriveD = Hard SCSI 4\": a drive is Hard, Optical or None; SCSI, AT or "
         "ABIOS; 5 to 2047 megabytes"},
        {"DriveD = Hard AT 100 LargeSectors",
         "line 2, \"DriveD = Hard AT 100 LargeSectors\": optical drives and "
         "large sectors need SCSI"},
        {"DriveC = Hard AT\nDriveD = Hard AT\nDriveE = Hard AT",
         "line 4, \"DriveE = Hard AT\": at most two drives can be AT"},
    };
    for (const auto& [line, error] : cases) {
        EXPECT_EQ(studio_parse_settings(std::string("Standard = NTSC\n") + line).error, error);
    }
}

struct Studios : testing::Test {
    ScratchFolder scratch;
    // Built from scratch, which therefore has to be declared first. Nothing makes this folder
    // beforehand: opening the studio has to.
    fs::path folder = scratch.path() / "a studio";
};

TEST_F(Studios, ANewStudioHasItsFoldersAndCleanSparseDisks) {
    {
        // The scope ends the first studio, and with it its hold on the folder, before the images
        // are examined from outside and the studio is opened again.
        Studio studio;
        ASSERT_TRUE(studio.open(folder)) << studio.error();
        ASSERT_TRUE(studio.install_support_files()) << studio.error();
        EXPECT_TRUE(dos_write_text("c:\\mine.txt", "kept"));

        Studio second;
        EXPECT_FALSE(second.open(folder));
        EXPECT_EQ(second.error(), "the studio " + folder.string() + kInUse);
    }
    for (const char* name : {"kssys.ini", "floppy-a", "floppy-b", "exports", "printer"}) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    for (const char* image : {"c.img", "d.img"}) {
        struct stat status {};
        ASSERT_EQ(stat((folder / image).c_str(), &status), 0);
        // The size is what the file claims, over 2000 MiB; st_blocks counts the 512-byte units
        // really allotted, so a nearly empty disk must take less than 2 MiB of the host's.
        EXPECT_GT(status.st_size, 2000ll << 20);
        EXPECT_LT(status.st_blocks * 512, 2ll << 20) << "sparse";
        EXPECT_EQ(disk_image_faults(folder / image), "");
    }
    EXPECT_NE(
        run_host_command({"mtype", "-i", (folder / "c.img").string(), "::mine.txt"}).output.find("kept"),
        std::string::npos);

    Studio again;
    ASSERT_TRUE(again.open(folder)) << again.error();
    EXPECT_EQ(dos_read_text("c:\\mine.txt"), "kept");
}

TEST_F(Studios, ADamagedDiskIsRefusedAndLeftAsItIs) {
    {
        Studio studio;
        ASSERT_TRUE(studio.open(folder)) << studio.error();
    }
    fs::resize_file(folder / "d.img", 4096);
    const std::string damaged = read_host_file(folder / "d.img");
    Studio studio;
    EXPECT_FALSE(studio.open(folder));
    EXPECT_TRUE(studio.error().starts_with((folder / "d.img").string() + " is damaged: ")) << studio.error();
    EXPECT_NE(studio.error().find("Repair a copy with fsck.fat"), std::string::npos);
    EXPECT_FALSE(machine_is_on());
    EXPECT_TRUE(read_host_file(folder / "d.img") == damaged);

    // The refused studio still exists at this point, so the second one can open only if the
    // refusal gave up the lock. A missing image, unlike a damaged one, is no ground for refusal.
    Studio unlocked;
    fs::remove(folder / "d.img");
    EXPECT_TRUE(unlocked.open(folder)) << "a refusal leaves the studio unlocked: " << unlocked.error();
}

TEST_F(Studios, AFolderThatCannotBeMadeIsNamed) {
    // A plain file cannot hold a folder, so making the studio below it fails whatever rights the
    // user has.
    write_host_file(scratch.path() / "plain file", "");
    Studio studio;
    EXPECT_FALSE(studio.open(scratch.path() / "plain file" / "studio"));
    EXPECT_TRUE(studio.error().starts_with("cannot make the studio " +
                                           (scratch.path() / "plain file/studio").string()))
        << studio.error();
    EXPECT_FALSE(machine_is_on());
}

TEST(StudioFolder, FollowsTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(studio_default_folder(), fs::path("/srv/data/kestrel"));
    // A relative path does not count, and the folder under HOME is used instead; HOME must be set
    // for this check.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(studio_default_folder(), fs::path(std::getenv("HOME")) / ".local/share/kestrel");
    // The variable belongs to the whole process, so later tests would see the change. One that was
    // unset is unset again, not left empty.
    if (saved != nullptr) setenv("XDG_DATA_HOME", saved, 1);
    if (saved == nullptr) unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kestrel
