// The tools that bring media into a job: picture import and the optical drives.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "media/still_file.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_workstation.h"
#include "tools/common/optical.h"
#include "tools/dskattch/mount_optical.h"
#include "tools/dskinit/prepare_optical.h"
#include "tools/framein/picture_import.h"

namespace kestrel {
namespace {

constexpr int kOpticalDrive = 4;  // E:

// An uncompressed 32-bit Targa whose left half is clear and right half solid white.
std::string half_clear_targa(int width, int height) {
    // The header is 18 bytes, and the fields not set below stay zero.
    std::string file(18, '\0');
    file[2] = 2;  // true colour
    // Sizes are stored low byte first, and the cast keeps only the low byte: 320 becomes 64 here
    // and 1 in the next byte.
    file[12] = static_cast<char>(width);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    file[17] = 8;  // alpha bits, rows from the bottom
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Every pixel is white and only alpha differs, so an import that ignored alpha would
            // make both halves white. All rows are alike, so their order does not affect the
            // result.
            const char alpha = x < width / 2 ? 0 : static_cast<char>(255);
            file +=
                std::string{static_cast<char>(255), static_cast<char>(255), static_cast<char>(255), alpha};
        }
    }
    return file;
}

struct PictureImport : testing::Test {
    TestWorkstation workstation;

    void SetUp() override {
        ASSERT_TRUE(dos_make_dir("C:\\JOB"));
        ASSERT_TRUE(dos_change_dir("C:\\JOB"));
    }
};

TEST_F(PictureImport, KeepsTransparencyAndTheLabel) {
    // The host folder floppy-a serves as drive A:, where the names appear in capitals.
    write_host_file(workstation.studio() / "floppy-a" / "title.tga", half_clear_targa(320, 240));
    write_host_file(workstation.studio() / "floppy-a" / "notes.txt", "not a picture");
    const std::vector<std::string> pictures = framein_pictures();
    // The text file beside the picture is not offered.
    ASSERT_EQ(pictures, std::vector<std::string>{"A:TITLE.TGA"});
    EXPECT_EQ(framein_free_still(), 1);

    ASSERT_EQ(framein_import(pictures[0], 1, "Opening title"), ImportResult::Imported);
    const std::unique_ptr<StillImageFile> still = still_load("C:\\JOB\\STIL001.UVI");
    ASSERT_TRUE(still);
    // The label is a fixed array, so only the 13 characters of the text are compared.
    EXPECT_EQ(std::string(still->descriptor.label.data(), 13), "Opening title");
    const std::size_t middle_row = 120 * 256;
    EXPECT_EQ(still->y[middle_row + 10], 0) << "clear, so the video shows";
    EXPECT_GT(still->y[middle_row + 200], 200) << "solid white";
    EXPECT_EQ(framein_free_still(), 2);
}

TEST_F(PictureImport, RefusesWhatIsNoPicture) {
    write_host_file(workstation.studio() / "floppy-a" / "fake.png", "not a picture at all");
    // A file that can be read but holds no picture is told apart from one that is not there, and
    // neither leaves a still behind.
    EXPECT_EQ(framein_import("A:FAKE.PNG", 1, "x"), ImportResult::NotAPicture);
    EXPECT_EQ(framein_import("A:NONE.PNG", 1, "x"), ImportResult::Unreadable);
    EXPECT_FALSE(dos_file_exists("C:\\JOB\\STIL001.UVI"));
}

StudioSettings with_optical_drive() {
    StudioSettings settings;
    settings.drives[kOpticalDrive] = {DriveMedium::Optical, DiskController::Scsi, 20};
    return settings;
}

TEST(OpticalRequest, ReadsTheMaskAndTheProgramToGoOnWith) {
    // The two set digits give drives 0 and 4, so a digit's place in the mask is not the drive's
    // number. The path before the program's name is dropped, and what follows it becomes its
    // arguments.
    const std::optional<OpticalRequest> request =
        tool_optical_request({"00000011", "C:\\KESTREL\\ks5sv", "2"});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->drives, (std::vector<int>{0, 4}));
    EXPECT_EQ(request->next.program, "ks5sv");
    EXPECT_EQ(request->next.arguments, Arguments{"2"});
    // Refused are a mask of fewer than eight digits, a mask with a character other than 0 or 1,
    // and a request that names no program to go on with.
    EXPECT_FALSE(tool_optical_request({"11", "ks2"}));
    EXPECT_FALSE(tool_optical_request({"0000001x", "ks2"}));
    EXPECT_FALSE(tool_optical_request({"00000010"}));
}

TEST(OpticalDrives, ArePreparedAsCleanDisksAndThenMount) {
    TestWorkstation workstation(with_optical_drive());
    ASSERT_TRUE(dos_make_dir("C:\\JOB"));
    ASSERT_TRUE(dos_change_dir("C:\\JOB"));
    // An empty string means that the drive was mounted; any other is the message for the user.
    EXPECT_FALSE(dskattch_mount_drive(kOpticalDrive).empty()) << "no disk yet";
    EXPECT_FALSE(dskinit_prepare_drive(3)) << "D: is a hard disk";

    ASSERT_TRUE(dskinit_prepare_drive(kOpticalDrive));
    // Preparing also makes the current job's directory on the new disk, so a file can be written
    // there straight after mounting.
    EXPECT_TRUE(dos_dir_exists("E:\\JOB"));
    EXPECT_EQ(dskattch_mount_drive(kOpticalDrive), "");
    EXPECT_NE(dskattch_mount_drive(3), "");
    ASSERT_TRUE(dos_write_text("E:\\JOB\\NOTE.TXT", "kept"));
    // The image is examined last, so that the check covers the file just written as well as the
    // fresh format.
    EXPECT_EQ(disk_image_faults(workstation.studio() / "e.img"), "");
}

}  // namespace
}  // namespace kestrel
