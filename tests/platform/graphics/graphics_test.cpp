/*
 * Draws on the workstation's screen, posts keys and pointer movements, and checks the pixels and
 * events that come back. The fixture gives a test a new workstation in graphics mode with an 8x13
 * font in the drawing port. The gfx_ calls share one screen, one port, one pointer and one event
 * queue, so the steps within a test build on each other. Image and block tests compare the screen
 * with a bitmap of noise kept from before the change. The font file test needs no screen and
 * stands outside the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/graphics/draw.h"
#include "platform/graphics/image.h"
#include "platform/graphics/outside.h"
#include "support/test_workstation.h"
#include "tools/assetgen/typefaces.h"

namespace kestrel {
namespace {

class Graphics : public testing::Test {
protected:
    // The members are built before this body runs, so the workstation exists when the display mode
    // is set and the font is already parsed. The port gets its own copy; text searches use the
    // member.
    Graphics() {
        gfx_set_display_mode(DisplayMode::Graphics);
        gfx_port().font = std::make_shared<Font>(font);
    }

    // The seed is fixed, so every call paints the same picture over the whole screen. The returned
    // bitmap is what a test compares the screen with later.
    static Bitmap draw_noise() {
        std::mt19937 random(1);
        Bitmap noise(kScreenWidth, kScreenHeight);
        for (Colour& pixel : noise.pixels) pixel = random() % kScreenColours;
        gfx_copy_bitmap(noise, {0, 0});
        return noise;
    }

    static int count(Colour colour) {
        return static_cast<int>(std::ranges::count(gfx_screen_pixels(), colour));
    }

    TestWorkstation workstation;
    Font font = *Font::parse(assetgen::build_font("8x13"));
};

TEST_F(Graphics, ShapesCoverEachPixelOnceAndKeepToTheScreen) {
    const Rect r{10, 10, 29, 19};
    // The counts follow from inclusive edges. r is 20 by 10, so its frame has 2 * 20 + 2 * 8 = 56
    // pixels and half its area is 100. The sloping line has one pixel for each of its 31 columns.
    // The 4 by 4 oval loses its corners, 16 - 4 = 12, and its frame also the four in the middle. A
    // rectangle with its edges swapped draws nothing.
    const std::pair<std::function<void()>, int> shapes[] = {
        {[&] { gfx_frame_rect(r); }, 56},
        {[&] { gfx_fill_rect(r, FillPattern::Half); }, 100},
        {[&] {
             gfx_line({30, 5}, {0, 0});
         },
         31},
        {[&] {
             gfx_line({-50, 7}, {5000, 7});
         },
         kScreenWidth},
        {[&] {
             gfx_invert_rect({630, 470, 700, 700});
         },
         100},
        {[&] {
             gfx_fill_oval({0, 0, 3, 3}, FillPattern::Pen);
         },
         12},
        {[&] {
             gfx_frame_oval({0, 0, 3, 3});
         },
         8},
        {[&] {
             gfx_fill_rect({20, 20, 10, 10}, FillPattern::Pen);
         },
         0},
    };
    // Under Xor a pixel touched twice in one shape would turn back to 0 and be missing from the
    // count. Drawing the shape again must clear it completely, which also leaves the screen empty
    // for the next one.
    gfx_port().mode = RasterMode::Xor;
    for (const auto& [draw, pixels] : shapes) {
        draw();
        EXPECT_EQ(count(15), pixels);
        draw();
        EXPECT_EQ(count(15), 0);
    }
}

TEST_F(Graphics, AnImageRestoresWhatWasReadAtAnyWidthAndOverTheEdges) {
    const Bitmap noise = draw_noise();
    // One pixel, a width of 17 that is no multiple of eight, and two rectangles that hang over
    // opposite corners of the screen.
    for (const Rect r :
         {Rect{3, 3, 3, 3}, Rect{5, 9, 21, 30}, Rect{-9, -4, 40, 8}, Rect{600, 470, 700, 500}}) {
        Bytes image(gfx_image_size(r));
        ASSERT_TRUE(gfx_read_image(r, image));
        // Spoils the area, so that the picture can only come back through gfx_write_image. The
        // image one byte short must be refused first.
        gfx_invert_rect(r);
        EXPECT_FALSE(gfx_write_image(r.top_left(), ByteView(image).first(image.size() - 1)));
        ASSERT_TRUE(gfx_write_image(r.top_left(), image));
        // Compares the whole screen, so a write that strays outside the rectangle is noticed too.
        EXPECT_TRUE(gfx_screen_copy() == noise);
    }
}

TEST_F(Graphics, ImagePlanesHoldTheLeftmostPixelInTheTopBit) {
    gfx_paint_rect({0, 0, 0, 0}, 0b0101);
    Bytes image(gfx_image_size({0, 0, 7, 0}));
    gfx_read_image({0, 0, 7, 0}, image);
    // Colour 0101 has bits 0 and 2 set, so 0x80, the leftmost pixel, appears in the first and
    // third of the four planes.
    EXPECT_EQ(image, (Bytes{8, 0, 1, 0, 0, 0, 2, 0, 1, 4, 0x80, 0, 0, 0, 0x80, 0, 0, 0}));
}

TEST_F(Graphics, ABlockMovesOntoItselfInEveryDirection) {
    const Rect area{100, 100, 139, 139};
    // Source and target overlap in all three moves. Copying in one fixed order would, for some of
    // them, read pixels that the move had already overwritten.
    for (const Point by : {Point{3, 5}, Point{-3, -5}, Point{4, 0}}) {
        const Bitmap noise = draw_noise();
        gfx_move_block(area, by.x, by.y);
        // Follows the diagonal of the block, which passes through each of its rows and columns
        // once.
        for (int i = 0; i < area.width(); ++i) {
            const Point from{area.left + i, area.top + i};
            ASSERT_EQ(gfx_pixel({from.x + by.x, from.y + by.y}), noise.at(from));
        }
    }
}

TEST_F(Graphics, DrawnTextIsFoundAgainUnderlinedOrInverted) {
    gfx_draw_text({101, 62}, "Exit 1 of 2");
    // Runs under the E alone, inside the text's cell: the 13 rows from 50 to 62 include row 61.
    gfx_line({101, 61}, {108, 61});
    gfx_invert_rect({90, 40, 300, 70});
    EXPECT_EQ(gfx_find_text(font, "Exit"), Rect::sized({101, 50}, 32, 13));
    // Overlooking underlines and inversion must not go so far that one letter passes for another.
    EXPECT_FALSE(gfx_find_text(font, "Fxit"));
    EXPECT_THAT(gfx_read_screen_text(font), testing::HasSubstr("Exit 1 of 2"));
}

TEST_F(Graphics, VideoShowsOnlyThroughTheKeyColour) {
    // One pixel gets the key colour, so the video may show at index 1 and nowhere else.
    gfx_paint_rect({1, 0, 1, 0}, kVideoKeyColour);
    std::vector<uint32_t> out(kScreenWidth * kScreenHeight);
    const std::vector<uint32_t> video(out.size(), 0xFF123456);
    gfx_compose_screen(out, video);
    EXPECT_EQ(std::ranges::count(out, 0xFF123456), 1);
    EXPECT_EQ(out[1], 0xFF123456);
}

// Keys without a character give ASCII 0, but the separate cursor keys give 0xE0, which tells Left
// from the keypad's keys.
TEST_F(Graphics, KeysArriveWithTheCodesOfTheBios) {
    const struct {
        const char* name;
        int ascii, scan;
    } keys[] = {{"E", 'e', 18},     {"Shift+E", 'E', 18}, {"Ctrl+A", 1, 30},        {"Alt+F", 0, 33},
                {"Enter", 13, 28},  {"Shift+Tab", 0, 15}, {"Shift+F3", 0, 86},      {"Alt+F10", 0, 113},
                {"Left", 0xE0, 75}, {"Pad8", 0, 72},      {"Ctrl+PgUp", 0xE0, 132}, {"Pad+", '+', 78},
                {"?", '?', 53},     {"Space", ' ', 57}};
    for (const auto& key : keys) {
        ASSERT_TRUE(gfx_post_key(key_from_name(key.name).value()));
        const RawEvent event = gfx_take_key().value();
        EXPECT_EQ(std::pair(int{event.ascii}, int{event.scan}), std::pair(key.ascii, key.scan)) << key.name;
    }
    // No name at all, an unknown key, a modifier without a key, and an unknown modifier.
    for (const char* name : {"", "F11", "Alt+", "Hyper+A"}) EXPECT_FALSE(key_from_name(name)) << name;
}

TEST_F(Graphics, AClickKeepsItsPlaceAndAFullQueueDropsTheNewest) {
    gfx_events_start();
    gfx_limit_pointer({0, 0, 99, 99});
    gfx_post_position({500, 40});
    gfx_post_button(kStateLeftButton, true);
    gfx_post_motion(-10, 0);
    // Posts until the queue refuses a key. The click went in first and must still be there.
    while (gfx_post_key({scan::kEsc})) {
    }

    RawEvent event;
    ASSERT_TRUE(gfx_read_event(event));
    // The press keeps the place where it happened, 500 held to the limit of 99, although the
    // pointer has moved on since.
    EXPECT_EQ(event.position, (Point{99, 40}));
    EXPECT_EQ(event.state, kStateLeftButton);
    while (gfx_read_event(event)) EXPECT_EQ(event.scan, scan::kEsc);
    // The keys were posted after the motion, so the place left in event is 99 - 10 = 89.
    EXPECT_EQ(event.position, (Point{89, 40}));
}

TEST_F(Graphics, ThePointerShowsOnlyWhenShownAsOftenAsHiddenAndTracking) {
    // The monitor's picture, and which of its pixels differ from the screen without a pointer.
    const auto pointer_pixels = [] {
        std::vector<uint32_t> out(kScreenWidth * kScreenHeight);
        gfx_compose_screen(out);
        std::vector<int> drawn;
        for (int at = 0; at < std::ssize(out); ++at) {
            // Pixel 0 serves as the background, which works because the screen is one plain colour
            // and the pointer stays away from that corner.
            if (out[at] != out[0]) drawn.push_back(at);
        }
        return drawn;
    };
    gfx_mouse_start();
    gfx_move_pointer({300, 200});
    EXPECT_TRUE(pointer_pixels().empty()) << "the mouse starts with the pointer hidden";
    gfx_show_pointer();
    const std::vector<int> arrow = pointer_pixels();
    ASSERT_FALSE(arrow.empty());
    // Indexes were collected in rising order, so the first one lies in the pointer's topmost row.
    const int hot_spot_row = arrow.front() / kScreenWidth;
    EXPECT_NEAR(hot_spot_row, 200, 1) << "the hot spot, with its outline";
    EXPECT_EQ(gfx_pointer_position(), (Point{300, 200}));

    gfx_hide_pointer();
    gfx_hide_pointer();
    // Two hides need two shows, so the pointer stays hidden after this one.
    gfx_show_pointer();
    EXPECT_TRUE(pointer_pixels().empty()) << "hides nest";
    gfx_show_pointer();
    gfx_set_pointer_shape(PointerShape::Hourglass);
    EXPECT_NE(pointer_pixels(), arrow);
    // Stopping the tracking hides the pointer even though its shows and hides are balanced.
    gfx_track_pointer(false);
    EXPECT_TRUE(pointer_pixels().empty());
    gfx_track_pointer(true);

    gfx_limit_pointer({10, 10, 20, 20});
    gfx_move_pointer({600, 0});
    EXPECT_EQ(gfx_pointer_position(), (Point{20, 10}));
    gfx_post_motion(-100, 100);
    EXPECT_EQ(gfx_pointer_position(), (Point{10, 20}));
}

TEST(FontFile, ShortOrForeignBytesAreRefused) {
    Bytes file = assetgen::build_font("5x8");
    EXPECT_LE(file.size(), 2500U) << "the time line keeps this font in a fixed buffer";
    EXPECT_FALSE(Font::parse(ByteView(file).first(file.size() - 1)));
    // Changes one bit of the first byte and keeps the length right, so the refusal comes from the
    // content. This goes last because it spoils the file.
    file[0] ^= 1;
    EXPECT_FALSE(Font::parse(file));
}

}  // namespace
}  // namespace kestrel
