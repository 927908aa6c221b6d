/*
 * Brings overlay stills from disk into a few picture slots on the board. A request gives a file a
 * slot and marks it queued; rtv_overlay_read_step() then reads queued files piece by piece into
 * one host block, and the finished picture is copied to the board. Callers either wait for the
 * slot to leave the queued state or prefetch the stills around the current event. One read runs at
 * a time, on the video stream's disk channel.
 */
#include "engine/stream/overlay_stream.h"

#include <vector>

#include "engine/board/transfer.h"
#include "engine/stream/events.h"
#include "engine/stream/read_ahead.h"
#include "engine/stream/sector_read.h"
#include "media/catalog.h"
#include "media/direct_disk.h"
#include "media/still_file.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kSlotCount = kOverlaySlots.size();
constexpr uint32_t kLargestSector = 4096;

enum class SlotState { Empty, Queued, Loaded, Failed };

struct Slot {
    int file = 0;
    SlotState state = SlotState::Empty;
};

struct OverlayStream {
    std::array<Slot, kSlotCount> slots;
    // Reads cover whole sectors, so the block is rounded up to have room for the padding after the
    // picture.
    MachineBuffer host_block{round_up<uint32_t>(kStillPictureBytes, kLargestSector)};
    std::optional<SectorRead> read;
    int slot_being_read = 0;
    // The event of the last prefetch, compared by address to skip the work while play stays inside
    // it.
    const PlayEvent* prefetched_around = nullptr;
};

OverlayStream& state() {
    return machine_local<OverlayStream>();
}

template <typename Test>
std::optional<int> find_slot(Test test) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (test(state().slots[slot])) return slot;
    }
    return std::nullopt;
}

// Failed slots count too, so a still that could not be read is not queued again while it keeps its
// slot.
std::optional<int> slot_of(int file) {
    return find_slot([&](const Slot& slot) { return slot.state != SlotState::Empty && slot.file == file; });
}

std::optional<int> next_queued_slot() {
    return find_slot([](const Slot& slot) { return slot.state == SlotState::Queued; });
}

void queue(int slot, int file) {
    // A running read ends by setting the state of its slot. Were that slot given to another file
    // meanwhile, the old picture would pass for the new one.
    rtv_read_until([] { return !rtv_overlay_loading(); });
    const bool readable = still_present(file - kStillFileBase) && !state().host_block.empty();
    state().slots.at(slot) = {file, readable ? SlotState::Queued : SlotState::Failed};
}

bool wait_for(int slot) {
    rtv_read_until([&] { return state().slots[slot].state != SlotState::Queued; });
    return state().slots[slot].state == SlotState::Loaded;
}

// Adds the still of the nearest event in the direction of `link` that is not yet among the files.
void add_nearest_still(std::vector<int>& files, const PlayEvent* event, uint16_t PlayEvent::*link) {
    // Walks past events without a still and past stills already listed; the bound on steps ends a
    // circular chain.
    for (int steps = 0; steps < kPlayEventCount; ++steps) {
        if (event->kind == PlayKind::Normal && std::count(files.begin(), files.end(), event->file) == 0) {
            return files.push_back(event->file);
        }
        if (event->*link == kNoPlayEvent) return;
        event = &rtv_event_entry(event->*link);
    }
}

// At most three files.
void give_slots_to(const std::vector<int>& files) {
    for (const int file : files) {
        if (slot_of(file)) continue;
        // A slot is spare when it is empty or holds none of the wanted files, so loading one still
        // does not push out another that is needed.
        const auto spare = find_slot([&](const Slot& slot) {
            return slot.state == SlotState::Empty || std::count(files.begin(), files.end(), slot.file) == 0;
        });
        queue(*spare, file);
    }
}

void finish_load() {
    OverlayStream& overlays = state();
    const bool failed = overlays.read->failed();
    if (!failed) {
        const OverlaySlot& place = kOverlaySlots[overlays.slot_being_read];
        // Cuts off the padding up to the sector's end. The luma plane comes first in the file, and
        // the chroma follows it.
        const ByteView image = overlays.read->bytes().first(kStillPictureBytes);
        dvi_board_write(image.first(sizeof(Picture::y)), place.luma);
        dvi_board_write(image.subspan(sizeof(Picture::y)), place.chroma);
    }
    overlays.slots[overlays.slot_being_read].state = failed ? SlotState::Failed : SlotState::Loaded;
    overlays.read.reset();
}

}  // namespace

bool rtv_load_overlay(int slot, int file) {
    queue(slot, file);
    return wait_for(slot);
}

std::optional<int> rtv_overlay_slot(int file) {
    // The file now has a slot, old or new, so slot_of() finds one even when the still cannot be
    // read.
    give_slots_to({file});
    const std::optional<int> slot = slot_of(file);
    return wait_for(*slot) ? slot : std::nullopt;
}

void rtv_prefetch_overlays(uint32_t frame) {
    const PlayEvent* event = rtv_find_event_cached(kOverlayStream, frame);
    if (!event || event == state().prefetched_around) return;
    state().prefetched_around = event;

    std::vector<int> files;
    // The current still is listed before its neighbours, so that neither walk adds it again and
    // its slot is kept.
    if (event->kind == PlayKind::Normal) files.push_back(event->file);
    add_nearest_still(files, event, &PlayEvent::next);
    add_nearest_still(files, event, &PlayEvent::previous);
    give_slots_to(files);
}

void rtv_forget_overlays() {
    state().slots = {};
    // Otherwise the next prefetch around the same event would return at once and leave the slots
    // empty.
    state().prefetched_around = nullptr;
}

bool rtv_overlays_idle() {
    // A slot stays queued while it is being read, so this turns true only after the last load has
    // finished or failed.
    return !next_queued_slot();
}

bool rtv_overlay_loading() {
    return state().read.has_value();
}

bool rtv_overlay_read_step() {
    OverlayStream& overlays = state();
    // Overlay reads share the video stream's channel, so a request still under way there, whether
    // for video or for the last overlay piece, has to finish first.
    if (disk_stream_pending(kVideoStream)) return false;
    if (!overlays.read) {
        const auto slot = next_queued_slot();
        if (!slot) return false;
        const int file = overlays.slots[*slot].file;
        const auto size = round_up<uint32_t>(kStillPictureBytes, rtv_file_entry(file).sector_size);
        overlays.read.emplace(kVideoStream, file, 0, size, overlays.host_block.address());
        overlays.slot_being_read = *slot;
    }
    // Collects the piece that has arrived before the next is asked for. Its bytes are not used
    // here, as finish_load() copies the picture from the complete block.
    overlays.read->take_piece();
    if (!overlays.read->request_piece(kLargestRead)) finish_load();
    return true;
}

}  // namespace kestrel
