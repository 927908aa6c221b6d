// Icon sets: files of equally sized images, of which four can be loaded and one is current.
#pragma once

#include <string_view>

#include "ui/geometry.h"

namespace kestrel {

inline constexpr int kNoImageSet = -1;
inline constexpr int kCurrentImageSet = -1;

// Loads a set and makes it current. Gives its slot, or kNoImageSet with the last error set.
int ui_iss_load(std::string_view path);
void ui_iss_free(int set);
void ui_iss_select(int set);
int ui_iss_current();

struct ImageSize {
    int width = 8;
    int height = 8;
};

// Of the current set; with none, of the set current last (8 x 8 before any).
ImageSize ui_iss_size(int set = kCurrentImageSet);
// 0 when the set is not loaded.
int ui_iss_count(int set = kCurrentImageSet);

// Which point of an image is put at the point that it is drawn at. At first the top left corner.
void ui_iss_set_hotspot(Align across, Align down);
UiPoint ui_iss_hotspot();

// Draws image `number` (from 1) of the current set, in a frame of `style` unless that is negative.
void ui_iss_draw(int number, UiPoint at, int style = -1);
// Draws an image of any loaded set with its top left corner at `corner`.
void ui_iss_draw_from(int set, int number, UiPoint corner);
void ui_iss_invert(UiPoint at);
void ui_iss_erase(UiPoint at, int colour);

// 256, 16 or 2; 0 when the file cannot be opened and -1 when it has no header.
int ui_iss_file_colours(std::string_view path);

}  // namespace kestrel
