/*
 * Checks the text of video and audio assembly scripts, and the settings that are kept between
 * runs. Events go through edl_of into chains, and asm_video_script or asm_audio_script turns these
 * and a set of options into a Script whose text is compared. The cases that use the writing,
 * loading or saving calls make a TestWorkstation first, since those work on DOS files.
 */
#include <gtest/gtest.h>

#include "mainmenu/complete/assembly_scripts.h"
#include "mainmenu/complete/assembly_settings.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

EdlEvent shot(int track, int roll, TimeCode source_in, TimeCode record_in, int frames) {
    return edl_cut_event(track, roll, source_in, record_in, frames);
}

EdlChains edl_of(std::vector<EdlEvent> events) {
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

TEST(AssemblyScripts, TheVideoScriptPlaysEffectFilesFreezesAndBlackToTheEnd) {
    // The 31 frames of effect straddle the cut at 150, 16 before it and 15 after. Reel 5 therefore
    // stops at 134, the effect file fills 134 to 165, and reel 6 follows from source 2015 for the
    // 105 frames left until 270.
    EdlEvent dissolve = shot(kVideoTrack, 6, 2000, 150, 120);
    dissolve.transition = Transition::Dissolve;
    dissolve.length = 31;
    dissolve.fx_file = 2;
    EdlEvent frozen = shot(kVideoTrack, 7, 40, 270, 30);
    frozen.freeze = true;
    const EdlChains edl = edl_of({shot(kVideoTrack, 5, 1000, 0, 150), dissolve, frozen});
    // The events end at 300 but the total is 330, so REEL999 has to fill the last 30 frames.
    const Script script = asm_video_script(edl, {.edl_number = 4,
                                                 .total = 330,
                                                 .kind = ExportKind::AviCdRom,
                                                 .output = "C:\\JOB\\EDL004.AVI",
                                                 .audio = "C:\\JOB\\KSTMPAUD.AVS R"});
    EXPECT_EQ(script.result, ScriptResult::Written);
    EXPECT_EQ(script.text,
              "F330 R30 X256 Y240   AD\n"
              "C:\\JOB\\EDL004.AVI\nREEL004.OVL\nC:\\JOB\\KSTMPAUD.AVS R\n\n"
              "0: REEL005, 134 @ 1000  \n"
              "134: SFXV002, 31 @ 0\n"
              "165: REEL006, 105 @ 2015  \n"
              "270: REEL007, 30 @ 40 Z\n"
              "300: REEL999, 30 @ 0\n");
}

// As playback has them: a one-frame transition into a freeze is held from the cut on, and a transition that
// reaches past a short incoming event goes on into the event after it.
TEST(AssemblyScripts, AFrozenTransitionFrameAndAShortIncomingEventKeepTheRecordTimes) {
    // One frame of effect lies wholly before the cut, at 29. The freeze holds it for 26 frames
    // until the next effect starts at 55, so reel 6 gets no line of its own.
    EdlEvent frozen = shot(kVideoTrack, 6, 2000, 30, 30);
    frozen.transition = Transition::Dissolve;
    frozen.length = 1;
    frozen.fx_file = 3;
    frozen.freeze = true;
    // A 10-frame wipe on the cut at 60 runs from 55 to 65, past this event's end at 63. The two
    // extra frames come off reel 8, which starts at 65 from source 102.
    EdlEvent short_one = shot(kVideoTrack, 7, 500, 60, 3);
    short_one.transition = Transition::Wipe;
    short_one.length = 10;
    short_one.fx_file = 4;
    const EdlChains edl =
        edl_of({shot(kVideoTrack, 5, 1000, 0, 30), frozen, short_one, shot(kVideoTrack, 8, 100, 63, 20)});
    const Script script = asm_video_script(edl, {.edl_number = 4, .total = 83, .output = "EDL004.AVS"});
    EXPECT_EQ(script.text.substr(script.text.find("\n\n") + 2),
              "0: REEL005, 29 @ 1000  \n"
              "29: SFXV003, 26 @ 0 Z\n"
              "55: SFXV004, 10 @ 0\n"
              "65: REEL008, 18 @ 102  \n");
}

TEST(AssemblyScripts, ATransitionWithoutItsEffectFileIsFaultyButWritten) {
    TestWorkstation workstation;
    EdlEvent dissolve = shot(kVideoTrack, 6, 2000, 150, 120);
    dissolve.transition = Transition::Dissolve;
    // No fx_file goes with this length, which makes the result Faulty, but the script file is
    // still written.
    dissolve.length = 30;
    const EdlChains edl = edl_of({shot(kVideoTrack, 5, 1000, 0, 150), dissolve});
    EXPECT_EQ(asm_write_video_list(edl, {.total = 270, .output = "REEL004.AVS"}), ScriptResult::Faulty);
    EXPECT_TRUE(dos_file_exists(kVideoScriptFile));
}

TEST(AssemblyScripts, TheAudioScriptGivesEachTrackItsChannelAndMixFile) {
    // Track 1 reads AUDL files and track 2 AUDR files. Track 2 ends at 200, so AUDM999 adds 100
    // frames to reach the total of 300.
    const EdlChains edl =
        edl_of({shot(kVideoTrack, 5, 0, 0, 300), shot(1, 5, 100, 0, 300), shot(2, 8, 50, 0, 200)});
    const Script script = asm_audio_script(
        edl, {.edl_number = 4, .total = 300, .outputs = "C:\\J\\AUDL004.AVS C:\\J\\AUDR004.AVS"});
    EXPECT_EQ(script.result, ScriptResult::Written);
    EXPECT_EQ(script.text,
              "S2 F300\nC:\\J\\AUDL004.AVS C:\\J\\AUDR004.AVS\nAUD1004.MIX\nAUD2004.MIX\n"
              "\nCHANNEL 1: V100\n0: AUDL005, 300 @ 100\n"
              "\nCHANNEL 2: V100\n0: AUDR008, 200 @ 50\n200: AUDM999, 100 @ 0\n");
    const Script movie = asm_audio_script(edl, {.total = 300,
                                                .bytes_per_second = 88200,
                                                .fps = 15,
                                                .p = 4,
                                                .mode = 16 + 128,
                                                .movie = true,
                                                .outputs = "X.AVS"});
    EXPECT_TRUE(movie.text.starts_with("S2 F300 T16,88200 R15 P4\nX.AVS\n"));
}

TEST(AssemblyScripts, AnAudioGapMakesNoScriptAndNoAudioAnEmptyChannel) {
    TestWorkstation workstation;
    // Track 1 has a hole from 100 to 120. Between two events that is an error, whereas the time
    // after the last event is filled.
    const EdlChains gap = edl_of({shot(1, 5, 0, 0, 100), shot(1, 6, 0, 120, 100)});
    EXPECT_EQ(asm_write_audio_list(gap, {.total = 220, .outputs = "A.AVS"}), ScriptResult::Faulty);
    EXPECT_FALSE(dos_file_exists(kAudioScriptFile));
    // Without sound there is still one channel, numbered 0, that plays AUDM999 for the full 90
    // frames.
    const Script silent =
        asm_audio_script(edl_of({shot(kVideoTrack, 5, 0, 0, 90)}), {.total = 90, .outputs = "A.AVS"});
    EXPECT_TRUE(silent.text.starts_with("S1 F90\nA.AVS\n"));
    EXPECT_TRUE(silent.text.ends_with("UNMIXED.MIX\n\nCHANNEL 0: V100\n0: AUDM999, 90 @ 0\n"));
}

TEST(AssemblySettings, SurviveTheirFileAndKeepDefaultsForWhatIsMissing) {
    TestWorkstation workstation;
    EXPECT_EQ(asm_load_settings(), AssemblySettings{});
    AssemblySettings chosen{.mixing = false, .sample_rate_index = 4, .x = 200, .export_type = 4};
    chosen.movie.x = 128;
    ASSERT_TRUE(asm_save_settings(chosen));
    EXPECT_EQ(asm_load_settings(), chosen);
    EXPECT_TRUE(asm_settings_text({}).starts_with("1 1 1 0 2 4 2 0 30 256 240 0\n-1 -1 30 160 120 "));
    // The fifth number, 9, is not accepted as a sample rate index and gives way to the default 2,
    // while the leading 0 still turns mixing off.
    EXPECT_EQ(asm_parse_settings("0 1 1 0 9").sample_rate_index, 2);
    EXPECT_FALSE(asm_parse_settings("0 1 1 0 9").mixing);
}

}  // namespace
}  // namespace kestrel
