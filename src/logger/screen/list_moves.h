// Moving the take list as a whole: refilling it from a record, paging, scrolling and the scroll bar, with
// the wall's pictures following.
#pragma once

#include <cstdint>
#include <optional>

#include "logger/takes/take_table.h"

namespace kestrel {

// Refills the rows from that record (<= 0: the first), dropping the selection's frame.
void log_refill(RecordNumber first);
// Redraws the wall and the list with its thumb.
void log_redraw_all();
void log_page_key(PageKey key);
// True when the list moved.
bool log_scroll_rows(int32_t n);
// The paging key of a key code, if it is one.
std::optional<PageKey> log_page_key_of(int code);
// A press on a part of the scroll bar.
void log_scroll_bar_hit(int part);

}  // namespace kestrel
