// Overlay stills on the video monitor, outside a play.
#pragma once

namespace kestrel {

// After every play: the engine has used the stills' places in board memory.
void ed_still_cache_reset();

enum class StillBackground { Black, White };
// Draws the still at half size, as a cell of the paged list. It uses display buffer 2.
void ed_still_show(int buffer, int x, int y, int still, StillBackground background);

// Lays the overlay event under the record cursor on the record picture that was just shown.
void ed_overlay_show_at_cursor();

// The Files menu's Export Image: the source picture becomes still 0.
void ed_export_source_picture();
// Before an effect is chosen: the record frame, without its overlay, becomes still 0.
void ed_store_work_still();

}  // namespace kestrel
