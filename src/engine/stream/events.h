// The table of play events, and the searches along a stream's chain.
#pragma once

#include "engine/play_request.h"

namespace kestrel {

// The table lies in expanded memory of its own. False when there is none to be had.
[[nodiscard]] bool rtv_allocate_events();
void rtv_free_work_handle();

// The first event of the stream that ends after the frame; kNoPlayEvent when there is none.
uint16_t rtv_find_event(uint32_t frame, int stream);

// The event that covers the frame, searched from the one found last; null when there is none.
PlayEvent* rtv_find_event_cached(int stream, uint32_t frame);
void rtv_forget_cached_events();

}  // namespace kestrel
