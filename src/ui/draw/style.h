// The style table: the colours, frame and label placement of everything that is drawn, and the palette.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/draw.h"

namespace kestrel {

// The styles that the toolkit itself uses. A program names the others (40 to 64) where it uses them.
inline constexpr int kStyleHidden = -11;  // a control that is not drawn, a form without frame and title
inline constexpr int kStylePlain = -1;    // all zeros, with the hot key marked
inline constexpr int kStyleWindow = 0;
inline constexpr int kStyleListBox = 3;
inline constexpr int kStyleTextList = 4;
inline constexpr int kStyleRowBar = 5;
inline constexpr int kStyleColumnBar = 6;
inline constexpr int kStyleMessageForm = 7;
inline constexpr int kStyleBox = 8;
inline constexpr int kStyleImageGrid = 10;
inline constexpr int kStyleListPicker = 11;
inline constexpr int kStyleEntryForm = 12;
inline constexpr int kStyleHelpFrame = 13;
inline constexpr int kStyleRowBarButton = 17;
inline constexpr int kStyleColumnBarButton = 18;
inline constexpr int kStyleButton = 19;
inline constexpr int kStyleToggle = 20;
inline constexpr int kStyleListLine = 21;
inline constexpr int kStyleImageCell = 22;
inline constexpr int kStyleTextField = 23;
inline constexpr int kStyleStepUp = 24;
inline constexpr int kStyleStepDown = 25;
inline constexpr int kStyleStepLeft = 26;
inline constexpr int kStyleStepRight = 27;
inline constexpr int kStyleGaugeAcross = 30;
inline constexpr int kStyleGaugeDown = 31;
inline constexpr int kStyleSliderAcross = 32;
inline constexpr int kStyleSliderDown = 33;
inline constexpr int kStyleThumbAcross = 34;
inline constexpr int kStyleThumbDown = 35;
inline constexpr int kStyleScrollerAcross = 36;
inline constexpr int kStyleScrollerDown = 37;
inline constexpr int kStyleSpinner = 39;
inline constexpr int kStyleMenu = 45;  // the icon menus and the programs' panels
inline constexpr int kStyleCount = 65;

enum class FrameType : std::uint8_t {
    None = 0,
    Plain = 1,
    ThreeTone = 2,
    Sunken = 4,
    Shadow = 16,
    Raised = 32,
    Patterned = 64,
};

// Bits of StyleEntry::label_look.
inline constexpr unsigned kLabelLineAbove = 0x01;
inline constexpr unsigned kLabelTwoToneLine = 0x02;
inline constexpr unsigned kLabelFramed = 0x04;
inline constexpr unsigned kLabelClearedBox = 0x08;
inline constexpr unsigned kLabelMarksHotKey = 0x10;
inline constexpr unsigned kLabelTitleBar = 0x80;

// Bits of StyleEntry::label_place. With neither bit of an axis the label is centred on it.
inline constexpr unsigned kPlaceTop = 0x01;
inline constexpr unsigned kPlaceBottom = 0x02;
inline constexpr unsigned kPlaceLeft = 0x04;
inline constexpr unsigned kPlaceRight = 0x08;
inline constexpr unsigned kPlaceOutside = 0x20;

// Also the bits of StyleEntry::marks, where Up and Down turn the label's text on its side.
enum class ArrowDirection : std::uint8_t { Up = 1, Down = 2, Left = 4, Right = 8 };

// The ten numbers of a style, in the order of an attribute file.
struct StyleEntry {
    std::uint8_t pen = 0;
    std::uint8_t back = 0;
    FrameType frame_type = FrameType::None;
    std::uint8_t frame_width = 0;
    std::uint8_t face_inset = 0;
    std::uint8_t label_look = 0;
    std::uint8_t orientation = 0;
    std::uint8_t label_place = 0;
    std::uint8_t marks = 0;
    FillPattern pattern = FillPattern::Back;

    bool operator==(const StyleEntry&) const = default;
};
static_assert(sizeof(StyleEntry) == 10);

// A number outside the table reads as kStylePlain.
const StyleEntry& ui_style_entry(int style);
void ui_style_set(int style, const StyleEntry& values);
int ui_style_pen(int style);
int ui_style_back(int style);
void ui_style_set_all_colors(int pen, int back);
// Back to the built-in table.
void ui_style_reset();

// Replace styles 0 to 59, or 40 to 59, from an attribute file. What a short file does hold is kept.
bool ui_style_load(std::string_view path);
bool ui_style_load_extra(std::string_view path);

// Loads ksc.pal from the program directory. Without a whole palette file the adaptor's palette stays.
bool ui_load_palette();

}  // namespace kestrel
