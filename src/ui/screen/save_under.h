// Keeps the screen under a window, form or box so that it can be put back. Up to 24 areas at once.
#pragma once

#include <string_view>

#include "ui/geometry.h"
#include "ui/options.h"

namespace kestrel {

inline constexpr int kNoSaveUnder = -1;

// Gives a slot, or kNoSaveUnder with the last error set. The calls below ignore kNoSaveUnder.
int ui_saveunder_save(const UiRect& rect);
// Puts the area back, moved by (dx, dy), and frees the slot.
void ui_saveunder_restore(int slot, int dx = 0, int dy = 0);
// The same, keeping the slot.
void ui_saveunder_put_back(int slot, int dx = 0, int dy = 0);
void ui_saveunder_discard(int slot);
// Frees every slot and deletes the disk store's file.
void ui_saveunder_free_all();

// kStore... bits.
void ui_saveunder_set_stores(unsigned stores);
unsigned ui_saveunder_stores();

// Whether forms and windows save what they cover.
void ui_saveunder_enable(bool on);
bool ui_saveunder_enabled();

// The disk store's file: $DAZIDU$.SAV in the directory that TMP names, or else in the current one.
bool ui_saveunder_file_open(int records);
bool ui_saveunder_file_grow(int records);
void ui_saveunder_set_dir(std::string_view directory);
void ui_saveunder_set_name(std::string_view name);

// Saves an area now and puts it back at the end of the block.
class SavedArea {
public:
    explicit SavedArea(const UiRect& rect) : slot_(ui_saveunder_save(rect)) {}
    ~SavedArea() { ui_saveunder_restore(slot_); }
    SavedArea(const SavedArea&) = delete;
    SavedArea& operator=(const SavedArea&) = delete;

private:
    int slot_;
};

}  // namespace kestrel
