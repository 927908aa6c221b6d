// The overlay stream's three slots of board memory. During play they hold the overlay that shows, the one
// before it and the one after; between plays a program may load them with stills of its own choice.
#pragma once

#include <cstdint>
#include <optional>

namespace kestrel {

// Loads a catalogued still and waits for it. False when it is absent or cannot be read.
[[nodiscard]] bool rtv_load_overlay(int slot, int file);

// The slot that holds the still, loaded first if need be; nothing when it cannot be.
std::optional<int> rtv_overlay_slot(int file);

// Queues the overlays at and around the frame.
void rtv_prefetch_overlays(uint32_t frame);

// For the read scheduler.
void rtv_forget_overlays();
bool rtv_overlays_idle();
bool rtv_overlay_loading();
bool rtv_overlay_read_step();

}  // namespace kestrel
