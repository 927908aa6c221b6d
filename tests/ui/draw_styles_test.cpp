/*
 * Checks the style table and its files, the palette file, and what the drawing routines leave on
 * the screen. A pixel test usually writes its own style into slot 50, paints the screen in a
 * ground colour that the drawing does not use, draws, and then reads pixels back, either one by
 * one or through helpers that give a bounding box, a colour count or a list. The fixture resets
 * only the styles, display mode, font and error code. Tests that change the hot key colour, frame
 * colours, mark style or message alignment therefore put them back themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "support/test_workstation.h"
#include "tools/assetgen/typefaces.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/shapes.h"
#include "ui/draw/style.h"
#include "ui/draw/text_lines.h"
#include "ui/last_error.h"
#include "ui/screen/screen.h"
#include "ui/screen/screen_setup.h"

namespace kestrel {
namespace {

// Selects a font with cells 8 wide and 13 high, on which the pixel positions written out in the
// tests rest. The styles are reset on leaving as well, because many tests overwrite slot 50.
class Drawing : public testing::Test {
protected:
    Drawing() {
        gfx_set_display_mode(DisplayMode::Graphics);
        ui_select_font(std::make_shared<Font>(*Font::parse(assetgen::build_font("8x13"))));
        ui_style_reset();
        ui_set_error_code(UiError::None);
    }
    ~Drawing() override { ui_style_reset(); }

    // An attribute file of `count` numbers, style s byte b holding (s + b) % 200.
    static std::string attribute_numbers(int count) {
        std::string text;
        // Ten numbers stand on a line, one line for each style: number 598 is style 59, byte 8,
        // and holds 59 + 8 = 67.
        for (int i = 0; i < count; ++i)
            text += format_text("%d%c", (i / 10 + i % 10) % 200, i % 10 == 9 ? '\n' : ' ');
        return text;
    }

    TestWorkstation workstation;
};

TEST_F(Drawing, AnAttributeFileReplacesTheFirstSixtyStyles) {
    ASSERT_TRUE(dos_write_text("C:\\KSC.ATT", attribute_numbers(600)));
    // 600 numbers fill styles 0 to 59 exactly, so style 60 is copied first to show that the load
    // stops before it. The pen is byte 0, the back byte 1 and the pattern byte 9, hence 59 + 9 =
    // 68 for the last pattern.
    const StyleEntry style_60 = ui_style_entry(60);
    EXPECT_TRUE(ui_style_load("C:\\KSC.ATT"));
    EXPECT_EQ(ui_style_pen(7), 7);
    EXPECT_EQ(ui_style_back(7), 8);
    EXPECT_EQ(ui_style_entry(59).pattern, FillPattern{68});
    EXPECT_EQ(ui_style_entry(60), style_60);
    EXPECT_EQ(style_60.pen, 15);
    EXPECT_EQ(style_60.back, 8);
    EXPECT_EQ(ui_error_code(), UiError::None);
}

TEST_F(Drawing, AFaultyAttributeFileKeepsWhatItCouldRead) {
    // One number short, so only the last byte of style 59 is missing. The load reports failure but
    // does not undo the 599 values already stored.
    ASSERT_TRUE(dos_write_text("C:\\SHORT.ATT", attribute_numbers(599)));
    EXPECT_FALSE(ui_style_load("C:\\SHORT.ATT"));
    EXPECT_EQ(ui_error_code(), UiError::StyleFileShort);
    EXPECT_EQ(ui_style_entry(59).marks, 67);                   // value 598 arrived
    EXPECT_EQ(ui_style_entry(59).pattern, FillPattern::Back);  // built in, never read

    std::string text = attribute_numbers(600);
    // The first number becomes 300, which no byte can hold. The pen of style 0 is 0 afterwards,
    // not the 44 that cutting 300 to eight bits would give. The load still returns true, and only
    // the error code tells of the bad value.
    text.replace(0, 1, "300");
    ASSERT_TRUE(dos_write_text("C:\\BIG.ATT", text));
    EXPECT_TRUE(ui_style_load("C:\\BIG.ATT"));
    EXPECT_EQ(ui_error_code(), UiError::StyleValueOutOfRange);
    EXPECT_EQ(ui_style_pen(0), 0);
    EXPECT_EQ(ui_style_back(0), 1);

    // Puts the built-in styles back, so that the back of style 3 can be checked against its own
    // 11. It would be number 31 of a file, further than any of these texts reach.
    ui_style_reset();
    for (const std::string_view bad : {"", "12 34 garbage 5", "\x01\xff\xfe\x80"}) {
        ASSERT_TRUE(dos_write_text("C:\\BAD.ATT", bad));
        EXPECT_FALSE(ui_style_load("C:\\BAD.ATT")) << bad;
    }
    EXPECT_FALSE(ui_style_load("C:\\NONE.ATT"));
    EXPECT_EQ(ui_error_code(), UiError::StyleFileShort);
    EXPECT_EQ(ui_style_back(3), 11);
}

TEST_F(Drawing, AnExtraAttributeFileReplacesStylesFortyToFiftyNine) {
    const StyleEntry style_39 = ui_style_entry(39);
    const StyleEntry style_60 = ui_style_entry(60);
    ASSERT_TRUE(dos_write_text("C:\\EXTRA.ATT", attribute_numbers(200)));
    EXPECT_TRUE(ui_style_load_extra("C:\\EXTRA.ATT"));
    EXPECT_EQ(ui_style_pen(47), 7);
    EXPECT_EQ(ui_style_back(47), 8);
    EXPECT_EQ(ui_style_pen(59), 19);
    EXPECT_EQ(ui_style_entry(39), style_39);
    EXPECT_EQ(ui_style_entry(60), style_60);

    ui_style_reset();
    ASSERT_TRUE(dos_write_text("C:\\SHORT.ATT", attribute_numbers(199)));
    EXPECT_FALSE(ui_style_load_extra("C:\\SHORT.ATT"));
    EXPECT_EQ(ui_error_code(), UiError::StyleFileShort);
    EXPECT_EQ(ui_style_pen(58), 18);  // what the file did hold
}

TEST_F(Drawing, ThePaletteLoadsWholeOrNotAtAll) {
    // The palette is looked for as KSC.PAL in the directory that METAPATH names. No such file
    // exists yet, so the first load fails.
    machine_setenv("METAPATH", "C:\\");
    const Palette before = gfx_palette();
    EXPECT_FALSE(ui_load_palette());
    std::string text;
    for (int i = 0; i < 16; ++i) text += format_text("%x %x %x\n", i, 2 * i, 255 - i);
    ASSERT_TRUE(dos_write_text("C:\\KSC.PAL", "10 20 30\nzz\n"));
    EXPECT_FALSE(ui_load_palette());
    // Sixteen good lines follow, but 100 in hexadecimal is 256 and passes a byte, so the file is
    // refused and none of its colours arrive.
    ASSERT_TRUE(dos_write_text("C:\\KSC.PAL", "100 0 0\n" + text));
    EXPECT_FALSE(ui_load_palette());
    EXPECT_EQ(gfx_palette(), before);
    ASSERT_TRUE(dos_write_text("C:\\KSC.PAL", text));
    EXPECT_TRUE(ui_load_palette());
    EXPECT_EQ(gfx_palette()[15], (Rgb{15, 30, 240}));
}

TEST_F(Drawing, StylesOutsideTheTableArePlain) {
    for (const int style : {-1, -11, 65}) {
        EXPECT_EQ(ui_style_entry(style).label_look, kLabelMarksHotKey);
        EXPECT_EQ(ui_style_pen(style), 0);
    }
    // Setting all colours reaches style 60 as well, which the attribute files leave alone.
    ui_style_set_all_colors(0, 1);
    EXPECT_EQ(ui_style_back(60), 1);
    EXPECT_EQ(ui_style_pen(60), 0);
}

TEST_F(Drawing, AFrameCoversExactlyItsOuterRectangle) {
    const UiRect r{100, 100, 159, 139};
    EXPECT_EQ(ui_style_outer_rect(r, kStyleWindow), r.grown(4));
    EXPECT_EQ(ui_style_face_rect(r.grown(4), kStyleWindow), r);
    for (const FrameType type : {FrameType::Plain, FrameType::ThreeTone, FrameType::Sunken, FrameType::Shadow,
                                 FrameType::Raised, FrameType::Patterned}) {
        // The frame is 2 wide with a face inset of 1. The loop changes only the frame type, and
        // ui_style_outer_rect() has to be right for each type.
        ui_style_set(50, {.pen = 0, .back = 11, .frame_type = type, .frame_width = 2, .face_inset = 1});
        gfx_paint_rect(kScreenRect, 6);
        ui_draw_label_box(r, "", 50);
        const UiRect outer = ui_style_outer_rect(r, 50);
        int inside = 0;
        int outside = 0;
        // The scanned area reaches well past the frame on all sides, so stray pixels outside the
        // outer rectangle are found. Any pixel no longer in colour 6 counts as drawn.
        for (int y = 80; y < 170; ++y) {
            for (int x = 80; x < 190; ++x) {
                const bool drawn = gfx_pixel({x, y}) != 6;
                (outer.contains({x, y}) ? inside : outside) += drawn;
            }
        }
        EXPECT_EQ(outside, 0) << static_cast<int>(type);
        // The face alone has 60 x 40 = 2400 pixels. More than that must be drawn, or no frame was
        // added round it.
        EXPECT_GT(inside, r.width() * r.height()) << static_cast<int>(type);
    }
}

TEST_F(Drawing, TheHotKeyLetterIsUnderlinedOnce) {
    ui_set_hotkey_color(std::nullopt);
    gfx_paint_rect(kScreenRect, 14);
    ui_style_set(50, {.pen = 0, .back = 14, .label_look = kLabelMarksHotKey, .label_place = kPlaceLeft});
    const UiRect r{100, 100, 199, 120};
    // The key is given in lower case and still finds the "C" of "Cancel". "Copy" starts with the
    // same letter but must get no mark, since only the first match is underlined.
    ui_draw_box_text("Cancel\nCopy", r, 50, 'c');
    // The lines start one character in; the first line's base line is where its block starts plus 12. With a
    // line below it, the mark lies on that row, clear of the next line's cells.
    const int block_top = (r.top + r.bottom + 1 - 26) / 2;
    // Two lines of 13 rows in a box from 100 to 120 start at (221 - 26) / 2 = 97, so the mark lies
    // on row 109.
    const int under = block_top + 12;
    for (int x = 108; x < 116; ++x) EXPECT_EQ(gfx_pixel({x, under}), 0) << x;
    EXPECT_EQ(gfx_pixel({116, under}), 14);
    for (int x = 108; x < 116; ++x) EXPECT_EQ(gfx_pixel({x, under + 1}), 14) << "the next line's top";
    for (int x = 108; x < 116; ++x) EXPECT_EQ(gfx_pixel({x, under + 13}), 14) << "second line";
    // A label of one line has the mark below its base line.
    gfx_paint_rect(kScreenRect, 14);
    ui_draw_box_text("Cancel", r, 50, 'c');
    const int single_under = (r.top + r.bottom + 1 - 13) / 2 + 12 + 1;
    for (int x = 108; x < 116; ++x) EXPECT_EQ(gfx_pixel({x, single_under}), 0) << x;
    // A label without the letter gets no mark, and the return value says so.
    EXPECT_FALSE(ui_mark_hotkey_letter({0, 0}, "Okay", 'x'));
}

TEST_F(Drawing, AHotKeyColourDrawsTheLetterAgainInThatColourInPlaceOfTheMark) {
    ui_set_hotkey_color(12);
    EXPECT_EQ(ui_hotkey_color(), 12);
    gfx_paint_rect(kScreenRect, 14);
    ui_style_set(50, {.pen = 0, .back = 14, .label_look = kLabelMarksHotKey, .label_place = kPlaceLeft});
    const UiRect r{100, 100, 199, 120};
    ui_draw_box_text("Cancel", r, 50, 'n');
    // The colour is put back right after drawing, as the fixture does not do it and other tests
    // expect the underline.
    ui_set_hotkey_color(std::nullopt);
    // The letters stand one character in: "n" is the third, in colour 12, and no other letter is.
    const int w = ui_char_width();
    // Counts the pixels of colour 12 in one character cell. The style uses only 0 and 14, so any
    // 12 comes from the hot key letter.
    const auto coloured = [&](int cell) {
        int count = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = 108 + cell * w; x < 108 + (cell + 1) * w; ++x) count += gfx_pixel({x, y}) == 12;
        return count;
    };
    EXPECT_GT(coloured(2), 0);
    for (const int cell : {0, 1, 3, 4, 5}) EXPECT_EQ(coloured(cell), 0) << cell;
    EXPECT_EQ(ui_hotkey_color(), std::nullopt);
}

TEST_F(Drawing, FramesTakeTheirLightAndDarkEdgesFromTheFrameColours) {
    const UiRect r{100, 100, 159, 139};
    ui_style_set(50, {.pen = 0, .back = 11, .frame_type = FrameType::Raised, .frame_width = 2});
    const auto count_in = [](const UiRect& band, int colour) {
        int count = 0;
        for (int y = band.top; y <= band.bottom; ++y)
            for (int x = band.left; x <= band.right; ++x) count += gfx_pixel({x, y}) == colour;
        return count;
    };
    // Two pairs are tried so that edges drawn in fixed colours could not pass. Neither pair
    // contains the ground 6 or the face 11, which would blur the counts.
    for (const FrameColors colours : {FrameColors{10, 2}, FrameColors{3, 5}}) {
        ui_set_frame_colors(colours);
        EXPECT_EQ(ui_frame_colors().light, colours.light);
        gfx_paint_rect(kScreenRect, 6);
        ui_draw_label_box(r, "", 50);
        const UiRect outer = ui_style_outer_rect(r, 50);
        // A raised frame is lit from the top left.
        EXPECT_GT(count_in({r.left, outer.top, r.right, r.top - 1}, colours.light), 0);
        // The bands span only the width of the face and leave out the corners, where the light and
        // dark edges meet.
        EXPECT_GT(count_in({r.left, r.bottom + 1, r.right, outer.bottom}, colours.dark), 0);
        EXPECT_EQ(count_in({r.left, r.bottom + 1, r.right, outer.bottom}, colours.light), 0);
    }
    ui_set_frame_colors({});
}

// The lines across a ruler, or down it, that are inked over their whole breadth: its long ticks.
std::vector<int> long_ticks(const UiRect& r, bool across, int ground) {
    std::vector<int> ticks;
    for (int at = across ? r.left : r.top; at <= (across ? r.right : r.bottom); ++at) {
        bool whole = true;
        // The loop stops one short of the far edge, so a line counts as a long tick whether or not
        // its last pixel is inked.
        for (int b = across ? r.top : r.left; b < (across ? r.bottom : r.right); ++b)
            whole = whole && gfx_pixel(across ? UiPoint{at, b} : UiPoint{b, at}) != ground;
        if (whole) ticks.push_back(at);
    }
    return ticks;
}

TEST_F(Drawing, ARulerSpreadsItsRemainderOverTheFirstDivisionsOrIsNarrowedToFit) {
    // 100 pixels in 7 divisions: a pitch of (100 + 2) / 7 = 14, and 4 over. Fitted, 98 pixels centred.
    const std::vector<int> spread = {100, 115, 130, 145, 160, 174, 188, 199};
    const std::vector<int> fitted = {101, 115, 129, 143, 157, 171, 185, 199};
    for (const bool across : {true, false}) {
        const UiRect r = across ? UiRect{100, 100, 199, 109} : UiRect{100, 100, 109, 199};
        // Both functions are put through the same checks. The rectangle is turned with them, so
        // the tick positions are equal along either axis.
        const auto draw = across ? ui_draw_ruler_across : ui_draw_ruler_down;
        ui_style_set(50, {.pen = 0, .back = 14, .label_place = kPlaceTop});
        for (const bool fit : {false, true}) {
            gfx_paint_rect(kScreenRect, 14);
            draw(r, 50, {.divisions = 7, .fit = fit});
            EXPECT_EQ(long_ticks(r, across, 14), fit ? fitted : spread) << across;
        }
        // At the top the ruler's line lies along the top edge and the short ticks hang from it; at the bottom
        // both lie along the bottom edge; in the middle there is no line.
        const auto at = [&](int along, int breadth) {
            return gfx_pixel(across ? UiPoint{along, breadth} : UiPoint{breadth, along});
        };
        // With the remainder spread the first division is 15 long, so its one short tick stands at
        // 100 + 7 = 107.
        const int short_tick = 100 + 15 / 2;
        const struct {
            std::uint8_t place;
            int inked;  // across the short tick
            int blank;
        } placements[] = {{kPlaceTop, 101, 108}, {kPlaceBottom, 108, 101}, {0, 104, 101}};
        for (const auto& p : placements) {
            ui_style_set(50, {.pen = 0, .back = 14, .label_place = p.place});
            gfx_paint_rect(kScreenRect, 14);
            draw(r, 50, {.divisions = 7, .minor = 1});
            // Position 105 lies between the ticks at 100 and 107, so ink there can only be the
            // ruler's own line.
            EXPECT_EQ(at(105, 100), p.place == kPlaceTop ? 0 : 14) << p.place;
            EXPECT_EQ(at(105, 109), p.place == kPlaceBottom ? 0 : 14) << p.place;
            EXPECT_EQ(at(short_tick, p.inked), 0) << p.place;
            EXPECT_EQ(at(short_tick, p.blank), 14) << p.place;
        }
    }
}

// The pixels that differ from colour 6 after painting the screen with it and drawing.
UiRect drawn_area(const std::function<void()>& draw) {
    gfx_paint_rect(kScreenRect, 6);
    draw();
    // Starts inside out, so the first drawn pixel sets all four sides. If nothing is drawn the
    // right stays left of the left side, and the rectangle is empty.
    UiRect area{kScreenWidth, kScreenHeight, -1, -1};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (gfx_pixel({x, y}) == 6) continue;
            area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x),
                    std::max(area.bottom, y)};
        }
    }
    return area;
}

// The pixels of a rectangle of the screen, row by row.
std::vector<int> pixels_of(const UiRect& r) {
    std::vector<int> pixels;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) pixels.push_back(gfx_pixel({x, y}));
    return pixels;
}

// Where a framed label "Loop" (32 by 13 pixels, framed 3 pixels out) stands in and round a box, for each
// placement. Both bits of an axis together centre the label on it, as neither does.
TEST_F(Drawing, ALabelStandsWhereItsPlacementSays) {
    const UiRect r{100, 100, 199, 139};
    // Draws only the label's text and frame, not the box, so the area found is the label's alone.
    // Each call repaints the screen first, and nothing is left over from the last placement.
    const auto framed_label = [&](unsigned place, std::string_view text) {
        ui_style_set(50, {.pen = 0, .back = 14, .label_look = kLabelFramed, .label_place = uint8_t(place)});
        return drawn_area([&] { ui_draw_box_text(text, r, 50); });
    };
    const auto block = [](int left, int top) { return UiRect::sized({left, top}, 32, 13).grown(3); };
    // The low bits move the label up (1), down (2), left (4) and right (8), and 0x20 puts it
    // outside the box. Centred it starts at 100 + (100 - 32) / 2 = 134. On the left it stands one
    // character in, at 108. 0x20 without a direction leaves it centred inside.
    const std::pair<unsigned, UiRect> places[] = {
        {0x00, block(134, 113)}, {0x01, block(134, 106)}, {0x02, block(134, 121)}, {0x04, block(108, 113)},
        {0x08, block(160, 113)}, {0x05, block(108, 106)}, {0x0A, block(160, 121)}, {0x20, block(134, 113)},
        {0x21, block(134, 85)},  {0x22, block(134, 142)}, {0x24, block(64, 113)},  {0x28, block(204, 113)},
    };
    for (const auto& [place, area] : places) EXPECT_EQ(framed_label(place, "Loop"), area) << place;

    // Opposite bits cancel on their own axis and leave the other alone: 0x0D is left and right
    // with up, and so equals 0x01. The label has two lines of unequal length, so the lines'
    // alignment within the block is compared too.
    const std::pair<unsigned, unsigned> same_as[] = {
        {0x0C, 0x00}, {0x03, 0x00}, {0x0F, 0x00}, {0x0D, 0x01},        {0x0E, 0x02}, {0x07, 0x04},
        {0x0B, 0x08}, {0x2C, 0x20}, {0x23, 0x20}, {0x2C | 0x01, 0x21}, {0x27, 0x24}};
    for (const auto& [place, plain] : same_as) {
        framed_label(plain, "Loop\nAt");
        const std::vector<int> expected = pixels_of({0, 60, 300, 180});
        framed_label(place, "Loop\nAt");
        EXPECT_TRUE(pixels_of({0, 60, 300, 180}) == expected) << place;
    }
}

// The scroll bar's to-start and to-end buttons are filled in their outline colour, as the step buttons are:
// their base line still shows.
TEST_F(Drawing, AnArrowsBaseLineShowsWhenItIsFilledInItsOutlineColour) {
    const UiRect r{100, 100, 123, 123};
    for (const ArrowDirection direction :
         {ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left, ArrowDirection::Right}) {
        std::vector<int> drawn[2];
        for (const bool base : {false, true}) {
            const UiRect area = drawn_area([&] {
                ui_draw_arrow(
                    r, {.direction = direction, .outline_colour = 0, .fill_colour = 0, .base_line = base});
            });
            // An area equal to its intersection with a rectangle lies wholly inside it. One pixel
            // all round must stay free.
            EXPECT_EQ(area.intersection(r.grown(-1)), area) << static_cast<int>(direction);
            // The flag is the index: 0 holds the picture without the base line and 1 the picture
            // with it, for the comparison below.
            drawn[base] = pixels_of(r);
        }
        EXPECT_NE(drawn[0], drawn[1]) << static_cast<int>(direction);
    }
}

TEST_F(Drawing, ArrowsAndMarksStayInsideTheirRectangles) {
    const UiRect r{100, 100, 123, 119};
    for (const ArrowDirection direction :
         {ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left, ArrowDirection::Right}) {
        for (const int shaft : {0, 4}) {
            const UiRect area = drawn_area([&] {
                ui_draw_arrow(
                    r,
                    {.direction = direction, .outline_colour = 0, .fill_colour = 12, .shaft_width = shaft});
            });
            EXPECT_FALSE(area.empty());
            EXPECT_EQ(area.intersection(r.grown(-1)), area) << static_cast<int>(direction) << " " << shaft;
        }
    }
    // An arrow pointing up is narrower at its top than at its foot.
    drawn_area([&] { ui_draw_arrow(r, {.direction = ArrowDirection::Up, .fill_colour = 12}); });
    int top_row = -1;
    // Ends after the first row that has ink, going down from the top, so top_row is the arrow's
    // tip.
    for (int y = r.top; y <= r.bottom && top_row < 0; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            if (gfx_pixel({x, y}) != 6) top_row = y;
        }
    }
    const auto width_of_row = [&](int y) {
        int count = 0;
        for (int x = r.left; x <= r.right; ++x) count += gfx_pixel({x, y}) != 6;
        return count;
    };
    EXPECT_LT(width_of_row(top_row), width_of_row(top_row + 5));
    for (const MarkStyle mark : {MarkStyle::Dot, MarkStyle::Box, MarkStyle::Tick, MarkStyle::Cross}) {
        ui_set_mark_style(mark);
        // ui_draw_item_mark() is given no colour, so the current drawing colours are set
        // beforehand to something other than the ground's 6.
        gfx_set_colours(0, 0);
        const UiRect area = drawn_area([&] { ui_draw_item_mark(r); });
        EXPECT_FALSE(area.empty());
        EXPECT_EQ(area.intersection(r.grown(-1)), area) << static_cast<int>(mark);
    }
    ui_set_mark_style(MarkStyle::Tick);
}

// How many pixels of each colour `r` holds.
std::map<int, int> colours_in(const UiRect& r) {
    // Only colours that occur get an entry. count() therefore gives 0 for an absent colour, while
    // at() throws and fails the test.
    std::map<int, int> counts;
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) ++counts[gfx_pixel({x, y})];
    }
    return counts;
}

TEST_F(Drawing, AMarkedPictureButtonKeepsItsLabelReadable) {
    ui_style_set(50, {.pen = 0, .back = 14});
    const UiRect r{100, 100, 163, 131};
    // Four cells of 8 by 13 in a button of 64 by 32 leave 16 columns and 9 rows before them, hence
    // 116 and 109.
    const UiRect label{116, 109, 147, 121};  // the cells of "Lock", centred
    ui_draw_picture(r, "Lock", 50, false);
    const std::map<int, int> plain = colours_in(label);
    ui_picture_mark(r, "Lock", 50);
    const std::map<int, int> marked = colours_in(label);
    // On the mark the letters take the face's colour: as many of them as there were dark letters before.
    EXPECT_EQ(marked.at(14), plain.at(0));
    ui_picture_unmark(r, "Lock", 50);
    EXPECT_EQ(colours_in(label), plain);
    // Drawing the button marked from the start must give the same colours as drawing it plain and
    // marking it afterwards.
    ui_draw_picture(r, "Lock", 50, true);
    EXPECT_EQ(colours_in(label), marked);
}

TEST_F(Drawing, AnOutsideLabelLiesOnWhatSurroundsItNotOnAStrayPixel) {
    ui_style_set(
        50,
        {.pen = 0, .back = 14, .label_look = kLabelClearedBox, .label_place = kPlaceOutside | kPlaceRight});
    gfx_paint_rect(kScreenRect, 3);
    const UiRect box{100, 100, 115, 115};
    // A line of another colour right beside the box, as a neighbour's frame or highlight would be.
    gfx_paint_rect({box.right + 2, 90, box.right + 2, 125}, 12);
    ui_draw_box_text("Loop", box, 50);
    const std::map<int, int> label = colours_in({box.right + 5, 101, box.right + 5 + 32, 114});
    EXPECT_GT(label.count(3), 0U);
    EXPECT_EQ(label.count(12), 0U);
    EXPECT_EQ(label.count(14), 0U);
}

TEST_F(Drawing, MessageLinesAreAlignedAsAsked) {
    const UiRect r{100, 100, 299, 149};
    // Five characters of 8 pixels. Centred, the text starts at (399 - 40) / 2 + 1 = 180. The
    // expected y belongs to the foot of the line: at the top it is the edge plus 13 for the height
    // and 2 for the margin.
    const int width = 5 * 8;
    const struct {
        Alignment align;
        UiPoint point;
    } cases[] = {
        {{Align::Centre, Align::Centre}, {(100 + 299 - width) / 2 + 1, (100 + 149 + 13) / 2}},
        {{Align::Start, Align::Start}, {102, 100 + 13 + 2}},
        {{Align::End, Align::End}, {299 - width - 2, 147}},
    };
    for (const auto& c : cases) {
        ui_msgline_set_align(c.align);
        EXPECT_EQ(ui_msgline_draw("Hello", r), c.point);
        EXPECT_EQ(ui_msgline_point(), c.point);
    }
    ui_msgline_set_align({});
}

TEST_F(Drawing, TextLinesAreCountedAndMeasured) {
    EXPECT_EQ(ui_text_line_count("one\n\nthree"), 2);
    // The empty middle line is kept as a line of its own, whereas ui_text_line_count() gives 2 for
    // the same text. A newline at the end starts no further line.
    EXPECT_EQ(ui_text_lines("one\n\nthree").size(), 3u);
    EXPECT_EQ(ui_text_lines("one\n").size(), 1u);
    EXPECT_TRUE(ui_text_lines("").empty());
    EXPECT_EQ(ui_text_longest_line("ab\nabcd\nabc"), 4);
    // 3 is the length of the first two parts without the colon between them, 1 + 2. The second
    // colon itself stands at index 4.
    EXPECT_EQ(ui_text_prefix_length("a:bb:ccc", ':', 2), 3);
}

TEST_F(Drawing, TheNinthPortPushChangesNothing) {
    // The stack holds eight ports, so pens 0 to 7 are saved and the push with pen 8 is dropped.
    // The first pop therefore gives 7.
    for (int i = 0; i < 9; ++i) {
        gfx_port().pen = static_cast<Colour>(i);
        ui_port_push();
    }
    gfx_port().pen = 12;
    ui_port_pop();
    EXPECT_EQ(gfx_port().pen, 7);
    // Seven of these pops go down to pen 0. The eighth finds the stack empty and leaves the port
    // as it is.
    for (int i = 0; i < 8; ++i) ui_port_pop();
    EXPECT_EQ(gfx_port().pen, 0);
}

TEST_F(Drawing, GeometryHelpers) {
    // Edges belong to the rectangles, so sharing the single pixel (10, 10) is an overlap, while
    // starting at 11 is not.
    EXPECT_TRUE(ui_rects_overlap({0, 0, 10, 10}, {10, 10, 20, 20}));
    EXPECT_FALSE(ui_rects_overlap({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_TRUE(ui_rects_overlap_x({0, 0, 10, 10}, {5, 50, 6, 60}));
    // Percentages are rounded to the nearest whole number, and a whole of 0 gives 0 where a
    // division would fail.
    EXPECT_EQ(ui_percent(1, 3), 33);
    EXPECT_EQ(ui_percent(2, 3), 67);
    EXPECT_EQ(ui_percent(5, 0), 0);
    EXPECT_EQ(ui_align_pos(100, 30, Align::Centre), 85);
    EXPECT_EQ(ui_align_pos(100, 30, Align::End), 70);
    EXPECT_EQ(ui_align_pos(100, 30, Align::Start), 100);
    // Across, the coordinates are doubled, and down they are halved: 10 and 30 become 20 and 60,
    // 20 and 40 become 10 and 20.
    EXPECT_EQ(ui_rect_scale({10, 20, 30, 40}, {2, 1, 1, 2}), (UiRect{20, 10, 60, 20}));
}

}  // namespace
}  // namespace kestrel
