/*
 * Builds the support files from the asset sources once and checks that the program's own readers
 * accept them and that they keep the limits of the screens that show them. The tests fetch the
 * results by name through file(). Loaders that take a DOS path need a TestWorkstation and a copy
 * written to C: first. The help index test instead builds small sources of its own in a scratch
 * folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/graphics/font.h"
#include "support/host.h"
#include "support/scratch_folder.h"
#include "support/test_workstation.h"
#include "tools/assetgen/support_files.h"
#include "ui/draw/image_set.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/last_error.h"

namespace kestrel {
namespace {

// The sources of the build, read once for all tests.
const assetgen::BuiltFiles& built() {
    // The path is relative, so the test program must be started in the directory that holds the
    // assets.
    static const assetgen::BuiltFiles files = assetgen::build_support_files("assets");
    return files;
}

const Bytes& file(const std::string& name) {
    // A name that was not built yields this empty value instead of an exception. It is static
    // because the function returns a reference.
    static const Bytes none;
    const auto found = built().find(name);
    return found == built().end() ? none : found->second;
}

TEST(SupportFiles, EightFontsAndTheSmallOneFitsItsBudget) {
    const struct {
        const char* name;
        int width;
        int height;
    } fonts[] = {{"SM_FONT.ISS", 5, 8},   {"S8_FONT.ISS", 5, 8},  {"MD_FONT.ISS", 6, 10},
                 {"M8_FONT.ISS", 6, 10},  {"LG_FONT.ISS", 8, 13}, {"L8_FONT.ISS", 8, 13},
                 {"VX_FONT.ISS", 10, 20}, {"V8_FONT.ISS", 10, 20}};
    for (const auto& f : fonts) {
        const std::optional<Font> font = Font::parse(file(f.name));
        ASSERT_TRUE(font) << f.name;
        EXPECT_EQ(font->width(), f.width) << f.name;
        EXPECT_EQ(font->height(), f.height) << f.name;
    }
    EXPECT_LE(file("SM_FONT.ISS").size(), 2500u);
}

Palette palette() {
    Palette colours;
    const std::vector<std::string_view> lines = split_lines(bytes_text(file("KSC.PAL")));
    EXPECT_EQ(lines.size(), colours.size());
    // EXPECT_EQ does not stop the function, so the loop is bounded by both sizes. Each line holds
    // three hexadecimal words: "3F 00 10" gives 63, 0 and 16.
    for (std::size_t i = 0; i < colours.size() && i < lines.size(); ++i) {
        const std::vector<std::string_view> parts = split_words(lines[i]);
        colours[i] = {static_cast<uint8_t>(*parse_int(parts[0], 16)),
                      static_cast<uint8_t>(*parse_int(parts[1], 16)),
                      static_cast<uint8_t>(*parse_int(parts[2], 16))};
    }
    return colours;
}

TEST(SupportFiles, TheStylesReadWellAndNeverFillWithTheVideoColour) {
    TestWorkstation workstation;
    const Palette colours = palette();
    for (const char* name : {"KSC.ATT", "KSC6.ATT", "KSCAPTC.ATT"}) {
        ASSERT_TRUE(dos_write_file("C:\\STYLES.ATT", file(name)));
        // Clears the code first, so that the check after the load sees only what this load
        // reported.
        ui_set_error_code(UiError::None);
        ASSERT_TRUE(ui_style_load("C:\\STYLES.ATT")) << name;
        EXPECT_EQ(ui_error_code(), UiError::None);
        for (int style = 0; style < 60; ++style) {
            const StyleEntry& entry = ui_style_entry(style);
            EXPECT_NE(entry.back, kVideoKeyColour) << name << " style " << style;
            // The pen is checked only where the fill pattern is not the plain background.
            if (entry.pattern != FillPattern::Back) {
                EXPECT_NE(entry.pen, kVideoKeyColour) << style;
            }
            // Styles 40 to 59 are held to the checks above alone; the inversion and contrast
            // checks below apply to styles under 40.
            if (style >= 40) continue;  // the colour swatches
            // Nor does a highlight: inverting makes colour 13 the video colour.
            EXPECT_NE(15 - entry.back, kVideoKeyColour) << name << " style " << style;
            EXPECT_NE(15 - entry.pen, kVideoKeyColour) << name << " style " << style;
            // Sliders' and scrollers' tracks and thumbs carry no text.
            if (style >= kStyleSliderAcross && style <= kStyleScrollerDown) continue;
            // The text, and the text of a highlight, which exchanges colour c with 15 - c.
            EXPECT_GE(ui_colour_contrast(colours[entry.pen], colours[entry.back]), 4.5)
                << name << " style " << style;
            EXPECT_GE(ui_colour_contrast(colours[15 - entry.pen], colours[15 - entry.back]), 4.5)
                << name << " style " << style;
        }
    }
    ui_style_reset();
}

TEST(SupportFiles, IconSetsLoadAsTheToolkitReadsThem) {
    TestWorkstation workstation;
    for (const char* name : {"KS1C.ICN", "KS2C.ICN"}) {
        ASSERT_TRUE(dos_write_file("C:\\SET.ICN", file(name))) << name;
        const int set = ui_iss_load("C:\\SET.ICN");
        // The count and size calls below name no set, so they are made right after the load and
        // before the set is freed. Freeing it in each round keeps the two sets from being loaded
        // together.
        ASSERT_NE(set, kNoImageSet) << name;
        EXPECT_GT(ui_iss_count(), 1) << name;
        EXPECT_EQ(ui_iss_size().width, 48) << name;
        ui_iss_free(set);
    }
}

// The viewer shows sixteen lines of the index and cannot scroll it.
TEST(SupportFiles, AHelpFileWhoseIndexWouldNotShowWholeIsRefused) {
    const ScratchFolder folder;
    // Writes a help source with that many index entries and one topic. The "0 Index" heading is
    // not counted: 17 entries give the message about 17 lines. The count is also part of the file
    // name, so the two sources do not overwrite each other.
    const auto help_with_index = [&](int lines) {
        std::string text = "0 Index\n";
        for (int i = 1; i <= lines; ++i) text += format_text(" %2d Topic\n", i);
        text += "\n\n1 Topic\n Its text\n";
        const std::filesystem::path file = folder.path() / format_text("index%d.hlp", lines);
        write_host_file(file, text);
        return file;
    };
    EXPECT_THAT(bytes_text(assetgen::build_help(help_with_index(16))), testing::StartsWith("0 Index\r\n"));
    // The refusal ends the process, so it is run as a death test in a child process, and the text
    // is matched against what that child writes to stderr. Sixteen lines just pass and seventeen
    // just fail.
    EXPECT_EXIT(assetgen::build_help(help_with_index(17)), testing::ExitedWithCode(EXIT_FAILURE),
                "the index has 17 lines");
}

TEST(SupportFiles, HelpLinesFitTheViewer) {
    for (const auto& [name, bytes] : built()) {
        // The build holds files of several kinds, and the limit on line length concerns help texts
        // only.
        if (!name.ends_with(".HLP")) continue;
        for (const std::string_view line : split_lines(bytes_text(bytes)))
            EXPECT_LE(line.size(), 74u) << name;
    }
}

}  // namespace
}  // namespace kestrel
