// The Utilities menu's AVS copy, sound import and still export from the outside.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/avs_file.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/tables/table.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// One second of a 16-bit mono tone at 22050 Hz.
std::vector<uint8_t> wav_of_a_second() {
    constexpr uint32_t kSamples = 22050;
    std::vector<uint8_t> file;
    // Writes the low bytes of a value, lowest first, as RIFF wants them: put(22050, 4) gives 22 56
    // 00 00 in hex.
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&](std::string_view text) { file.insert(file.end(), text.begin(), text.end()); };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header still to come and
    // 44100 of samples make 44136.
    put(36 + 2 * kSamples, 4);
    tag("WAVEfmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    // Bytes per second, which must agree with the fields around it: 22050 samples of 2 bytes each.
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(2 * kSamples, 4);
    // A square wave of 25 samples up and 25 down, so 22050 / 50 gives 441 Hz. The cast turns -8000
    // into 57536, whose low 16 bits are the same sample in two's complement.
    for (uint32_t i = 0; i < kSamples; ++i) put(i % 50 < 25 ? 8000u : static_cast<uint16_t>(-8000), 2);
    return file;
}

TEST(UtilitiesJourney, AvsFilesCopiedImportedAndAStillExported) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(dos_make_dir("C:\\OTHER"));
    ASSERT_TRUE(dos_copy_file("C:\\DEMO\\SCENES.DBF", "C:\\OTHER\\SCENES.DBF"));   // which makes it a job
    ASSERT_TRUE(dos_copy_file("C:\\DEMO\\STIL001.UVI", "C:\\DEMO\\STIL000.UVI"));  // as the editor exports it
    // A plain WAV under an AVS name, for the script to import.
    ASSERT_TRUE(dos_write_file("C:\\DEMO\\FOREIGN.AVS", wav_of_a_second()));
    const std::filesystem::path packed = journey.studio() / "packed.wav";
    // The second file to import is also a second of sound, but already packed as IMA ADPCM, so
    // that both plain and coded samples are tried.
    ASSERT_EQ(run_host_command({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1",
                                "-c:a", "adpcm_ima_wav", packed.string()})
                  .exit_code,
              0);
    const std::string packed_bytes = read_host_file(packed);
    ASSERT_TRUE(dos_write_file("C:\\DEMO\\PACKED.AVS",
                               std::vector<uint8_t>(packed_bytes.begin(), packed_bytes.end())));
    ASSERT_TRUE(journey.run_file("utilities-avs.txt"));
    EXPECT_EQ(dos_read_file("C:\\OTHER\\REEL001.AVS"), dos_read_file("C:\\DEMO\\REEL001.AVS"));
    // Gives -1 when the table does not open, so that a missing table is not taken for an empty
    // one.
    const auto takes_in = [](std::string_view job) {
        std::optional<Table> scenes = Table::open(std::string(job) + "\\SCENES");
        const int32_t count = scenes ? static_cast<int32_t>(scenes->record_count()) : -1;
        if (scenes) scenes->close();
        return count;
    };
    // Without this, two empty tables would pass the next check, as 0 is twice 0.
    ASSERT_GT(takes_in("C:\\DEMO"), 0);
    // OTHER began with a copy of DEMO's scene table, so taking in DEMO's scenes once more doubles
    // it: from n records to n + n.
    EXPECT_EQ(takes_in("C:\\OTHER"), 2 * takes_in("C:\\DEMO"));
    EXPECT_TRUE(dos_file_exists("C:\\DEMO\\AUDM007.AVS"));
    // A second of sound, and what the coder's last block adds to it, in frames of the system's rate.
    std::optional<AvsReader> imported = AvsReader::open("C:\\DEMO\\AUDM008.AVS", AvsKind::Audio);
    ASSERT_TRUE(imported);
    EXPECT_GE(imported->frame_count(), 30u);
    EXPECT_LE(imported->frame_count(), 31u);
    // The import must not leave its source behind under the old name.
    EXPECT_FALSE(dos_file_exists("C:\\DEMO\\FOREIGN.AVS"));
    const CommandResult probe =
        run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height", "-of",
                          "csv=p=0", (journey.studio() / "exports" / "demo-harbour.jpg").string()});
    // With "csv=p=0" ffprobe prints the bare values without a section name. It calls the codec of
    // a JPEG still mjpeg.
    EXPECT_EQ(probe.output, "mjpeg,256,240\n");
    EXPECT_TRUE(journey.disks_are_clean());
}

// Brought in on D:, the file becomes sound in the job's directory there, not in the root of D:.
TEST(UtilitiesJourney, AFileImportedOnAnotherDriveBecomesSoundInTheJobThere) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    // The directory is made only when it is not there yet, so either state of D: will do.
    ASSERT_TRUE(dos_dir_exists("D:\\DEMO") || dos_make_dir("D:\\DEMO"));
    ASSERT_TRUE(dos_write_file("D:\\DEMO\\FOREIGN.AVS", wav_of_a_second()));
    ASSERT_TRUE(journey.run(R"(
        see "Main Menu"
        key U
        see "Utilities Menu"
        key C
        see "Copy Menu"
        key A
        see "Select Copy Type"
        key I
        see "Destination Drive"
        click "D: "
        key O
        see "File to import"
        click "FOREIGN.AVS"
        key O
        see "Enter New AVS#"
        type 9
        key Enter
        see "Utilities Menu"
    )"));
    EXPECT_TRUE(dos_file_exists("D:\\DEMO\\AUDM009.AVS"));
    EXPECT_FALSE(dos_file_exists("D:\\DEMO\\FOREIGN.AVS"));
    // The pattern looks in the root alone, so the sound in D:\DEMO does not count here.
    EXPECT_TRUE(dos_find("D:\\*.AVS").empty());
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(UtilitiesJourney, AnAnimationSequenceExportsEveryFrameAndADviFormatIsRefused) {
    Journey journey;
    make_test_job();
    // The twelve frames are what the export is measured by: one picture for each. The reel needs
    // no sound, as only pictures are exported.
    make_test_reel({.number = 3, .frames = 12, .sound = TestSound::None});
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run(R"(
        see "Main Menu"
        key U
        key C
        see "Copy Menu"
        key X
        see "Select Image(s) to Export"
        key A
        see "Convert AVS File"
        type ANIM
        key Tab
        type 3
        key Enter
        see "Select Target Format"
        key 1
    )"));
    // Counts on the host's side, by the start of the name, so the number and the extension after
    // it do not matter.
    const auto pictures = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(journey.studio() / "exports"))
            count += entry.path().filename().string().starts_with("job-anim");
        return count;
    };
    // The last key only sets the export going, so the test waits for the files to appear instead
    // of counting them at once.
    ASSERT_TRUE(journey.driver().wait_until([&] { return pictures() == 12; }, "twelve pictures"));
    // The main menu comes back in Utilities. A format that is not written is refused in so many words.
    ASSERT_TRUE(journey.run(R"(
        see "Utilities Menu"
        key C
        see "Copy Menu"
        key X
        see "Select Image(s) to Export"
        key E
        see "File to Create:"
        type DVI
        key Enter
        see "Select Target Format"
        key 4
        see "is not written"
        key Enter
        see "Utilities Menu"
        key Esc
        gone "Utilities Menu"
        see "Main Menu"
    )"));
    // Numbering starts at 0000, so 0011 is the twelfth and last picture, and it must have its full
    // size like the others.
    const CommandResult probe =
        run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height", "-of",
                          "csv=p=0", (journey.studio() / "exports" / "job-anim0011.tga").string()});
    EXPECT_EQ(probe.output, "targa,256,240\n");
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(UtilitiesJourney, DeletionsFromAnOpticalDiskAskForItToBePreparedAgain) {
    StudioSettings settings;
    // Drive 4 is E:, and it has to be in the settings before the Journey is made from them.
    settings.drives[4] = {DriveMedium::Optical, DiskController::Scsi, 20};
    Journey journey(settings);
    ASSERT_TRUE(journey.start());
    // The disk and its files are there when the workstation is next switched on, and the catalogue is made.
    ASSERT_TRUE(studio_format_drive(4));
    // Comes between the formatting and the first use of E:, so that nothing remembered about the
    // drive from before is relied on.
    drives_forget();
    ASSERT_TRUE(dos_make_dir("E:\\DEMO"));
    for (const char* copy : {"REEL005.AVS", "REEL006.AVS", "REEL007.AVS"})
        ASSERT_TRUE(dos_copy_file("C:\\DEMO\\REEL001.AVS", std::string("E:\\DEMO\\") + copy));
    // The ? stands for any one letter, so the demo's sound is found whatever the fourth letter of
    // its name is.
    const std::vector<FoundFile> sound = dos_find("C:\\DEMO\\AUD?001.AVS");
    ASSERT_FALSE(sound.empty());
    // Keeps the first four letters and changes the number, so AUDM001.AVS would be copied as
    // AUDM005.AVS and belong with REEL005.AVS.
    ASSERT_TRUE(
        dos_copy_file("C:\\DEMO\\" + sound[0].name, "E:\\DEMO\\" + sound[0].name.substr(0, 4) + "005.AVS"));
    journey.restart();
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("utilities-optical.txt"));
    // Pictures and sound must both be gone from E:, while the reel on C: that they were copied
    // from stays.
    EXPECT_TRUE(dos_find("E:\\DEMO\\*.AVS").empty());
    EXPECT_TRUE(dos_file_exists("C:\\DEMO\\REEL001.AVS"));
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
