// The compressor's and the inputs' settings, the digitiser's controls and their presets.
#include <gtest/gtest.h>

#include "capture/audio_input.h"
#include "capture/input_settings.h"
#include "engine/board/command_list.h"
#include "engine/board/fields.h"
#include "engine/board/input_registers.h"
#include "engine/board/transfer.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/board/audio_control.h"
#include "platform/board/memory.h"
#include "platform/dos/file.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Each pair holds a typed value and the value kept for it. Out-of-range input is moved to the
// nearest limit and not refused: 200 reference frames become 120, and both 0 and -5 become 1,
// while 12 passes unchanged.
TEST(InputSettingsTest, TypedValuesAreHeldToTheirRanges) {
    const std::array<std::pair<int, int>, 4> references = {{{200, 120}, {0, 1}, {-5, 1}, {12, 12}}};
    for (const auto& [typed, kept] : references) EXPECT_EQ(cap_limit_reference_frames(typed), kept) << typed;
    const std::array<std::pair<long, int>, 3> limits = {{{40000, 32600}, {1000, 26000}, {30000, 30000}}};
    for (const auto& [typed, kept] : limits) EXPECT_EQ(cap_limit_ultra_qv(typed), kept) << typed;
    EXPECT_EQ(cap_limit_quantization(9), 7);
    EXPECT_EQ(cap_limit_quantization(-1), 0);
}

TEST(InputSettingsTest, CompressionKeysNameTheResolution) {
    CompressionSettings settings;
    // The resolution is set twice so that the second call has to replace the first; the first line
    // written then reads Medium, with no trace of High.
    settings.set_resolution(Resolution::High, kResolutionRtv20);
    settings.set_resolution(Resolution::Medium, kResolutionRtv20);
    settings.reference_frames = 12;
    std::vector<IniSetting> lines = cap_compression_ini(settings);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].value, "Medium");
    EXPECT_EQ(lines[1].value, "12");
    settings.set_resolution(Resolution::UltraQv, kResolutionRtv20);
    lines = cap_compression_ini(settings);
    // UltraQv adds its limit as a fifth line after the other four, so the positions of the earlier
    // lines stay the same for every resolution tried here.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].value, "UltraQV");
    EXPECT_EQ(lines[4].key, "CaptureUQVLimit");
}

TEST(InputSettingsTest, SavedCompressionReachesTheBlockTheBoardAndTheBudget) {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    CompressionSettings settings = cap_compression_settings();
    settings.set_resolution(Resolution::Low, kResolutionRtv20);
    // A budget of 1 is below what saving accepts. The settings are fetched again afterwards
    // because the local copy still holds 1, while the stored budget has been raised to 5000.
    settings.frame_budget = 1;
    cap_compression_save(settings);
    EXPECT_EQ(cap_compression_settings().frame_budget, 5000u);
    EXPECT_EQ(cap_compression_settings().resolution(), Resolution::Low);
}

TEST(InputSettingsTest, PresetsKeepTheNineValues) {
    TestWorkstation workstation;
    // Dashes and spaces are dropped from a typed name, so a name made only of dashes comes back
    // empty and callers have to expect that.
    EXPECT_EQ(cap_preset_name("my-pre 1"), "mypre1");
    EXPECT_EQ(cap_preset_name("--"), "");
    // Nine different values, so that two swapped in writing or reading would show up both in the
    // file's text and in the values read back.
    const PictureControls values = {1, 2, 3, 4, 5, 6, 7, 8, 63};
    ASSERT_TRUE(cap_dzc_save("mypre1", values));
    EXPECT_EQ(dos_read_text("MYPRE1.DZC"), "1 2 3 4 5 6 7 8 63\n");
    EXPECT_EQ(cap_dzc_read("mypre1"), values);
    // A preset with no file gives no value at all, not a set of defaults.
    EXPECT_EQ(cap_dzc_read("PRESET4"), std::nullopt);
}

// A slider's ends are 0 and 63, and every value comes back from the place that shows it.
TEST(InputSettingsTest, SliderPlacesAndValuesAgree) {
    // 63 steps over 240 places give about 3.8 places to a step. Several places therefore share one
    // value, and only the trip from value to place and back can be exact.
    constexpr int kTravel = 240;
    EXPECT_EQ(cap_slider_value(0, kTravel), 0);
    EXPECT_EQ(cap_slider_value(kTravel, kTravel), 63);
    EXPECT_EQ(cap_slider_value(kTravel + 9, kTravel), 63);
    for (int value = 0; value <= 63; ++value)
        EXPECT_EQ(cap_slider_value(cap_slider_offset(value, kTravel), kTravel), value) << value;
}

// What the digitiser makes of one frame at slot 0 of the capture ring.
Picture digitised(const Picture& input) {
    dvi_load_input_regs(0);
    board_input_frame(input);
    return dvi_read_picture(kCaptureSlots[0]);
}

TEST(InputSettingsTest, PictureControlsChangeWhatIsCapturedAndTheDefaultsDoNot) {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    ASSERT_EQ(catalog_attach(), AttachResult::Attached);
    dvi_driver_bind();
    dvi_cmdlist_init();
    dvi_start_input(BoardLayout::CaptureSlots);
    const Picture input = marked_picture({2, 17});
    // With the defaults the picture must come through exactly. Without this baseline, the
    // differences expected in the loop below could come from the input path itself.
    cap_digitizer_write(kDefaultPictureControls);
    EXPECT_EQ(cap_digitizer_read(), kDefaultPictureControls);
    EXPECT_EQ(digitised(input), input);

    for (const std::size_t control : {4u, 5u, 6u, 8u}) {  // contrast, tint, brightness, colour
        // Every pass starts again from the defaults, so a changed picture is due to the one
        // control moved.
        PictureControls changed = kDefaultPictureControls;
        changed[control] += 12;
        cap_digitizer_write(changed);
        EXPECT_NE(digitised(input), input) << control;
    }
}

TEST(AudioInputTest, MicrocodeLinesFillTheImageInReversedGroups) {
    TestWorkstation workstation;
    // The data is the 32 bytes 00 to 1F, placed from 0x40 with each group of four reversed: 00 01
    // 02 03 is stored as 03 02 01 00, and the last byte, at 0x5F, is 1C. Bytes that no line fills,
    // such as the first, stay zero in the 4096-byte image.
    const std::string data = "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F";
    ASSERT_TRUE(dos_write_text("code.bnm", ":00 a comment that is skipped\n:20 040  " + data + "\n"));
    const std::optional<Bytes> image = cap_microcode_image("code.bnm");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->size(), 4096u);
    EXPECT_EQ((*image)[0x40], 0x03);
    EXPECT_EQ((*image)[0x43], 0x00);
    EXPECT_EQ((*image)[0x44], 0x07);
    EXPECT_EQ((*image)[0x5F], 0x1C);
    EXPECT_EQ((*image)[0], 0);
    EXPECT_EQ(cap_microcode_load("missing.bnm"), -1);
}

TEST(AudioInputTest, TheInputLevelScalesTheGains) {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    const SystemBlock& block = system_block();
    // Level 256 leaves the block's gains as they are, 0 silences them and 512 doubles them.
    for (const int level : {0, 256, 512}) {
        cap_audio_capture_start(level, true);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(board_audio_parameters().gains[i], block.stereo_gains[i] * level / 256) << level;
        }
    }
    // The level can be set without starting the capture again, and the false here switches from
    // the stereo gains to the mono ones.
    cap_audio_set_level(256, false);
    EXPECT_EQ(board_audio_parameters().gains[0], block.mono_gains[0]);
}

}  // namespace
}  // namespace kestrel
