/*
 * Checks how the main menu prepares an assembly and reports on it afterwards. Before the tools
 * run, a plan is made from an edit list, a goal and the export settings; it holds a script for
 * sound, one for picture and the command line that chains the tools, or else a refusal with an
 * empty command. After they have run, their result files are turned into boxes and deleted. The
 * tests work on files of a TestWorkstation made anew in each, so none depends on what another left
 * behind.
 */
#include <gtest/gtest.h>

#include "mainmenu/complete/assembly_menu.h"
#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/complete/export_name.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// The first line of a result file decides its box. "No Error" gives a statistics box with the
// lines after it, and anything else gives an error box with that line as its text. Sound is
// reported before picture.
TEST(AssemblyResults, AreShownOnceEachAndThenDeleted) {
    TestWorkstation workstation;
    EXPECT_TRUE(menu_take_assembly_results().empty());
    ASSERT_TRUE(dos_write_text("audio.out", "Reel AUDL007.AVS is missing\n"));
    ASSERT_TRUE(dos_write_text("video.out", "No Error\n300 frames\n12 copied\n"));
    EXPECT_EQ(menu_take_assembly_results(),
              (std::vector<ResultBox>{{"Audio RTV Assembly Returned Error:", "Reel AUDL007.AVS is missing"},
                                      {"Video RTV Assembly Statistics:", "300 frames\n12 copied"}}));
    EXPECT_FALSE(dos_file_exists("audio.out"));
    EXPECT_FALSE(dos_file_exists("video.out"));
    // A video run without statistics still gets a box, with empty text. An audio file that holds
    // only "No Error", as further down, gets none.
    ASSERT_TRUE(dos_write_text("video.out", "No Error\n"));
    EXPECT_EQ(menu_take_assembly_results(), (std::vector<ResultBox>{{"Video RTV Assembly Statistics:", ""}}));
    // A statistics line is read up to 120 characters, the first line up to 80.
    ASSERT_TRUE(dos_write_text("video.out", std::string(90, 'E') + "\n"));
    ASSERT_TRUE(dos_write_text("audio.out", "No Error\n"));
    EXPECT_EQ(menu_take_assembly_results(),
              (std::vector<ResultBox>{{"Video RTV Assembly Returned Error:", std::string(80, 'E')}}));
    ASSERT_TRUE(dos_write_text("video.out", "No Error\n" + std::string(130, 's') + "\n"));
    EXPECT_EQ(menu_take_assembly_results(),
              (std::vector<ResultBox>{{"Video RTV Assembly Statistics:", std::string(120, 's')}}));
}

TEST(AssemblyResults, PlaybackOptionsKeepWhatTheMenuDoesNotUse) {
    TestWorkstation workstation;
    // The file has four of the six lines. The 7 in the third is loaded as 0, the 1 in the fourth
    // turns all_steps on, and the missing two get 0 and 'D'. Saving writes all six, so the file
    // grows.
    ASSERT_TRUE(dos_write_text("uqv.cfg", "3\nX\n7\n1\n"));
    const CompleteOptions loaded = menu_complete_options_load();
    EXPECT_EQ(loaded,
              (CompleteOptions{
                  .first = 3, .second = 'X', .third = 0, .all_steps = true, .fifth = 0, .sixth = 'D'}));
    ASSERT_TRUE(menu_complete_options_save(loaded));
    EXPECT_EQ(dos_read_text("uqv.cfg"), "3\nX\n0\n1\n0\nD\n");
}

EdlChains edl_of(std::vector<EdlEvent> events) {
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

TEST(AssemblyPlan, NamesOnlyTheToolsThatHaveWorkAndTheWayBack) {
    TestWorkstation workstation;
    // The first argument of the cut is its stream: 0 is picture and 1 is sound. The second is the
    // reel, and the last gives the 90 frames that the scripts below carry as F90.
    const EdlChains sound = edl_of({edl_cut_event(1, 5, 0, 0, 90)});
    const AssemblyPlan audio_only = asm_plan(sound, 3, AssemblyGoal::Editing, {}, "C:\\JOB", 30);
    EXPECT_FALSE(audio_only.video);
    ASSERT_TRUE(audio_only.audio);
    // The command names a tool, its script, and then the program to return to with its own
    // arguments. With no picture to assemble, picmrg is left out.
    EXPECT_EQ(audio_only.command, "audbake audio.dvi ks1 1");
    // For editing, the sound goes to a left and a right file in the job's folder, numbered after
    // the EDL.
    EXPECT_NE(audio_only.audio->text.find("C:\\JOB\\AUDL003.AVS C:\\JOB\\AUDR003.AVS\n"), std::string::npos);

    const EdlChains both = edl_of({edl_cut_event(0, 5, 0, 0, 90), edl_cut_event(1, 5, 0, 0, 90)});
    const AssemblySettings avi{.sample_rate_index = 3,
                               .export_type = kExportAvi,
                               .export_kind = ExportKind::AviHardDrive,
                               .sample_bits = 16,
                               .output = "C:\\JOB\\EDL003.AVI",
                               .audio_drive = 'D'};
    const AssemblyPlan movie = asm_plan(both, 3, AssemblyGoal::Export, avi, "C:\\JOB", 30);
    // Sound must be made first: the audio script writes KSTMPAUD.AVS, and the video script names
    // that same file as a source. Its drive comes from audio_drive, so it can differ from the
    // drive of the movie.
    EXPECT_EQ(movie.command, "audbake audio.dvi picmrg video.dvi ks1 1");
    EXPECT_TRUE(movie.video->text.starts_with(
        "F90 R30 X256 Y240   A \nC:\\JOB\\EDL003.AVI\nREEL003.OVL\nD:\\JOB\\KSTMPAUD.AVS R\n"));
    EXPECT_TRUE(movie.audio->text.starts_with("S1 F90 T16,88200 R30 P4\nD:\\JOB\\KSTMPAUD.AVS\n"))
        << movie.audio->text;
    // An empty edit list leaves no work for either tool, and so no command at all.
    EXPECT_TRUE(asm_plan(EdlChains{}, 3, AssemblyGoal::Export, {}, "C:\\JOB", 30).command.empty());
}

// A reel's own list, assembled for editing, would be written over the reel it plays.
TEST(AssemblyPlan, NeverWritesOverItsOwnSources) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 5, .frames = 90, .sound = TestSound::Mono});
    const EdlChains own = edl_of({edl_cut_event(0, 5, 0, 0, 90), edl_cut_event(1, 5, 0, 0, 90)});
    // EDL 5 would be assembled into files numbered 5, the very ones its events play. The same
    // events planned as EDL 6 go through below, so it is the number that causes the refusal.
    const AssemblyPlan editing = asm_plan(own, 5, AssemblyGoal::Editing, {}, "C:\\JOB", 30);
    EXPECT_TRUE(editing.command.empty());
    EXPECT_FALSE(editing.audio || editing.video);
    ASSERT_TRUE(editing.refusal);
    EXPECT_EQ(editing.refusal->heading, "Cannot Assemble EDL 005");
    EXPECT_TRUE(asm_plan(own, 6, AssemblyGoal::Editing, {}, "C:\\JOB", 30).audio);

    // An export named as the reel, or as its sound, is refused too.
    for (const char* output : {"C:\\JOB\\REEL005.AVS", "c:\\job\\audm005.avs"}) {
        // The second name is in lower case and is refused all the same, so the comparison with the
        // job's files must ignore case.
        const AssemblySettings avs{.export_type = kHighAvs, .output = output};
        const AssemblyPlan plan = asm_plan(own, 6, AssemblyGoal::Export, avs, "C:\\JOB", 30);
        EXPECT_TRUE(plan.command.empty()) << output;
        EXPECT_TRUE(plan.refusal) << output;
    }
    // Nor is a reel that the EDL does not play lost to an export.
    make_test_reel({.number = 7, .frames = 30, .sound = TestSound::None});
    const AssemblySettings over_other{.export_type = kHighAvs, .output = "C:\\JOB\\REEL007.AVS"};
    const AssemblyPlan other = asm_plan(own, 6, AssemblyGoal::Export, over_other, "C:\\JOB", 30);
    EXPECT_TRUE(other.command.empty());
    ASSERT_TRUE(other.refusal);
    EXPECT_EQ(other.refusal->text, "C:\\JOB\\REEL007.AVS is one of\nthe job's media files");
}

// Names that DOS would cut or refuse, devices, and the program's folder; the box says which.
TEST(AssemblyPlan, AnExportNameMustBeAFileThatTheToolsMayWrite) {
    TestWorkstation workstation;
    // A null reason marks a name that must be accepted. A device is refused in either case, and
    // also with a folder, an extension or a colon around its name, since DOS would open the device
    // all the same. The program's folder is matched without regard to case too.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\JOB\\EDL001.AVI", nullptr},
        {"D:\\FILM.WAV", nullptr},
        {"C:\\JOB\\MY WAV.WAV", "Must be a DOS file name, as EDL001.AVI"},
        {"C:\\JOB\\NINELETTER.AVI", "Must be a DOS file name, as EDL001.AVI"},
        {"C:\\JOB\\A+B.AVI", "Must be a DOS file name, as EDL001.AVI"},
        {"C:\\MY JOB\\EDL001.AVI", "Must be a DOS file name, as EDL001.AVI"},
        {"C:\\JOB\\", "Must be a DOS file name, as EDL001.AVI"},
        {"", "Must be a DOS file name, as EDL001.AVI"},
        {"PRN", "PRN is a device, not a file"},
        {"C:\\JOB\\lpt1.avi", "LPT1 is a device, not a file"},
        {"NUL.WAV", "NUL is a device, not a file"},
        {"CON", "CON is a device, not a file"},
        {"LPT2:", "LPT2 is a device, not a file"},
        {"C:\\KESTREL\\KSC.PAL", "C:\\KESTREL holds the program's own files"},
        {"c:\\kestrel\\edl001.avi", "C:\\KESTREL holds the program's own files"},
    };
    for (const auto& [name, why] : cases) {
        const std::optional<ResultBox> refusal = asm_export_name_refusal(name);
        if (!why) {
            EXPECT_FALSE(refusal) << name;
            continue;
        }
        ASSERT_TRUE(refusal) << name;
        EXPECT_EQ(refusal->heading, "Cannot Export: File Name");
        EXPECT_EQ(refusal->text, why) << name;
    }
    // And nothing of the export is planned.
    const EdlChains edl = edl_of({edl_cut_event(1, 5, 0, 0, 90)});
    // The name is checked again by the plan itself, so a caller that skips asm_export_name_refusal
    // still gets a refusal and an empty command.
    const AssemblySettings wav{.export_type = kExportWav, .export_kind = ExportKind::Wav, .output = "NUL"};
    const AssemblyPlan plan = asm_plan(edl, 3, AssemblyGoal::Export, wav, "C:\\JOB", 30);
    EXPECT_TRUE(plan.command.empty());
    EXPECT_TRUE(plan.refusal);
}

}  // namespace
}  // namespace kestrel
