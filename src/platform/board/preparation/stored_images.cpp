/*
 * Draws a fixed set of images into board memory: title bands, a footer, two list headers, the
 * shuttle strips and the marker. A band starts as a black canvas from `black_band`, and the other
 * functions lay panels, fields, buttons and text on it from back to front. The order matters,
 * because later drawing overwrites what lies beneath.
 */
#include "platform/board/preparation/stored_images.h"

#include "platform/board/preparation/canvas.h"

namespace kestrel {
namespace {

constexpr Rgb kPanel{60, 75, 100};
constexpr Rgb kField{187, 187, 187};
// These four are luminance values. A button is drawn with them alone and so keeps the tint of the
// panel under it.
constexpr uint8_t kLight = 224;
constexpr uint8_t kFace = 176;
constexpr uint8_t kEdgeLight = 116;
constexpr uint8_t kEdgeDark = 44;

// A band's colour has one line more than its luminance needs.
constexpr int kBandRows = kScreenBandHeight + kChromaScale;

Canvas black_band(const BoardPicture& place, const Font& font) {
    const Canvas band(place, kDisplayWidth, kScreenBandHeight, font);
    // These planes reach 4 rows lower than the canvas, which gives the neutral colour its extra
    // line. Luminance is blackened within the band alone.
    const Planes planes = board_planes(place, kDisplayWidth, kBandRows);
    plane_fill(planes.u, kNeutralChroma);
    plane_fill(planes.v, kNeutralChroma);
    band.shade(Rect::sized({}, kDisplayWidth, kScreenBandHeight), kBlackLuma);
    return band;
}

void draw_picture_titles(const Canvas& band, std::string_view left, std::string_view right) {
    constexpr int kHeight = 24;
    // The title stops one chroma cell above the foot of the band, which leaves 4 black rows under
    // it.
    Rect title = Rect::sized({0, kScreenBandHeight - kHeight - kChromaScale}, kPictureWidth, kHeight);
    for (const std::string_view text : {left, right}) {
        band.paint(title, yuv_from_rgb(kPanel));
        band.bevel(title, kEdgeLight, kEdgeDark);
        band.write_centred(title, text, kLight);
        title = title.moved(kPictureWidth, 0);
    }
}

// The time code and the shuttle strip stand on black in the footer's first 24 rows, over a thin rule.
void draw_footer(const Canvas& band) {
    constexpr int kRuleRow = 23;
    for (const int left : {0, kPictureWidth})
        band.shade(Rect::sized({left + 4, kRuleRow}, 248, 1), kEdgeDark);
}

// ---- The paged list ----

constexpr int kButtonSize = 17;
constexpr Rect kModeButton = Rect::sized({441, 42}, kButtonSize, kButtonSize);
constexpr Rect kActionButton = Rect::sized({441, 70}, kButtonSize, kButtonSize);
constexpr Rect kPreviousButton = Rect::sized({469, 42}, kButtonSize, kButtonSize);
constexpr Rect kNextButton = Rect::sized({469, 70}, kButtonSize, kButtonSize);
constexpr Rect kCloseButton = Rect::sized({493, 42}, kButtonSize, kButtonSize);
// Given by its inclusive edges, this field is 70 pixels wide and 16 high. `kCaptionBox` is given
// by its size, but 79 + 332 - 1 = 410 puts its right edge in line with that of `kTextField`.
constexpr Rect kNumberField{221, 10, 290, 25};
constexpr Rect kTextField{120, 42, 410, 56};
constexpr Rect kCaptionBox = Rect::sized({79, 71}, 332, 16);
constexpr int kListHeaderHeight = 96;
constexpr int kTitleBesideCloseIcon = 42;

void draw_button(const Canvas& band, const Rect& button, std::string_view label) {
    band.shade(button, kFace);
    band.bevel(button, kLight, kEdgeDark);
    band.write_centred(button, label, kBlackLuma);
}

// A `direction` of -1 points up and 1 points down. The base lies 2 rows behind the centre and the
// tip 3 rows beyond it: the previous button is centred on row 50, so its base is on row 52 and its
// tip on row 47.
void draw_arrow_button(const Canvas& band, const Rect& button, int direction) {
    draw_button(band, button, "");
    const Point centre = button.centre();
    const int base = centre.y - 2 * direction;
    band.shade_polygon({{centre.x - 5, base}, {centre.x + 5, base}, {centre.x, base + 5 * direction}},
                       kBlackLuma);
}

// The label is placed from its own width, so it ends 8 pixels before the field whatever its
// length. The frame lies one pixel outside the field and has its dark shade above and left, the
// reverse of a button, which makes the field look sunken.
void draw_field(const Canvas& band, const Rect& field, std::string_view label, bool has_hot_key) {
    band.paint(field, yuv_from_rgb(kField));
    band.bevel(field.grown(1), kEdgeDark, kEdgeLight);
    const Point corner{field.left - band.text_width(label) - 8, field.top + 1};
    if (has_hot_key) {
        band.write_label(corner, label, 0, kLight);
    } else {
        band.write(corner, label, kLight);
    }
}

struct ListHeader {
    std::string_view title;
    std::string_view number_label;
    std::string_view caption_label;
    std::string_view mode_key;
    std::string_view action_key;  // empty for no such button
};

void draw_list_header(const Canvas& band, const ListHeader& header, bool single_screen) {
    const Rect panel = Rect::sized({}, kDisplayWidth, kListHeaderHeight);
    // The panel must come first, since it covers the area of the fields and buttons.
    band.paint(panel, yuv_from_rgb(kPanel));
    band.bevel(panel, kEdgeLight, kEdgeDark);
    // On one monitor the editor's close icon covers the header's top left corner.
    band.write({single_screen ? kTitleBesideCloseIcon : 10, 11}, header.title, kLight);
    draw_field(band, kNumberField, header.number_label, true);
    draw_field(band, kTextField, "Keywords", true);
    draw_field(band, kCaptionBox, header.caption_label, false);

    draw_button(band, kModeButton, header.mode_key);
    if (!header.action_key.empty()) draw_button(band, kActionButton, header.action_key);
    draw_arrow_button(band, kPreviousButton, -1);
    draw_arrow_button(band, kNextButton, 1);
    if (single_screen) draw_button(band, kCloseButton, "X");
}

// ---- The shuttle strip and the marker ----

// The variants show any speed, standing still and normal play, each in its colour.
void draw_shuttle_strips(const Font& font) {
    constexpr std::array<Rgb, 3> kColours = {{{150, 105, 20}, kPanel, {30, 125, 55}}};
    constexpr Rect kStrip = Rect::sized({}, 128, 16);
    constexpr std::array kTicks = {32, 64, 96};  // normal reverse, still, normal forward

    BoardPicture place = kShuttleStripImage;
    for (const Rgb colour : kColours) {
        const Canvas strip(place, kStrip.width(), kStrip.height(), font);
        strip.paint(kStrip, yuv_from_rgb(colour));
        for (const int x : kTicks) strip.shade(Rect::sized({x, 0}, 2, kStrip.height()), kEdgeDark);
        // Luminance and chroma advance by steps of their own, so a variant is found by counting
        // both from `kShuttleStripImage`.
        place = BoardPicture::at(place.y + kShuttleVariantLumaStep, place.u + kShuttleVariantChromaStep);
    }
}

// A light cross with a dark rim shows on any picture.
void draw_marker() {
    const Plane marker = board_plane(kMarkerImage, kWidePitch, kMarkerSize, kMarkerSize);
    plane_fill(marker, kMarkerTransparent);
    // Both dark bars come before the light ones, or the second would cut through the light cross
    // at its centre. The light bars are 2 pixels wide inside dark ones of 4 and stop one pixel
    // short at the ends, which leaves the rim.
    plane_fill(marker.part(6, 0, 4, kMarkerSize), kBlackLuma);
    plane_fill(marker.part(0, 6, kMarkerSize, 4), kBlackLuma);
    plane_fill(marker.part(7, 1, 2, kMarkerSize - 2), kLight);
    plane_fill(marker.part(1, 7, kMarkerSize - 2, 2), kLight);
}

}  // namespace

void board_draw_stored_images(const Font& font, bool single_screen) {
    draw_picture_titles(black_band(kEditHeaderImage, font), "Source", "Record");
    draw_picture_titles(black_band(kTrimHeaderImage, font), "Outgoing", "Incoming");
    draw_footer(black_band(kFooterImage, font));
    draw_list_header(black_band(kStillListHeaderImage, font), {"Overlays", "Still", "Label", "V", "B"},
                     single_screen);
    // Without `single_screen` the empty action key leaves that button out here, while the overlays
    // header has its "B" in both set-ups.
    draw_list_header(black_band(kSceneListHeaderImage, font),
                     {"Sources", "Scene", "Take", "O", single_screen ? "R" : ""}, single_screen);
    draw_shuttle_strips(font);
    draw_marker();
}

}  // namespace kestrel
