/*
 * Keeps the buffers of each stream filled around the play position and hands out single frames
 * from them. A request for a frame turns the stream's ring towards it and, when that does not
 * reach, seeks, which refills the ring from a cursor into the play events. The wait loops here
 * drive all of it: they pump the board transfer and step the rings and the overlays until their
 * condition holds. Allocation has to come first, since a ring without memory yields no frames.
 */
#include "engine/stream/read_ahead.h"

#include <vector>

#include "engine/board/transfer.h"
#include "engine/stream/events.h"
#include "engine/stream/frame_cache.h"
#include "engine/stream/overlay_stream.h"
#include "engine/stream/stream_ring.h"
#include "media/catalog.h"
#include "media/direct_disk.h"
#include "media/frame_lookup.h"
#include "platform/graphics/input.h"
#include "platform/machine/clock.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr std::size_t kVideoFrameTable = 128;
constexpr std::size_t kAudioFrameTable = 24;
constexpr int kConventionalAudioStreams = 2;
constexpr uint32_t kConventionalVideoBuffer = 0x10000;
constexpr uint32_t kSectorBuffer = 12288;
constexpr uint32_t kSmallSectorBuffer = 6144;

struct ReadAhead {
    std::array<StreamRing, kBufferedStreams> rings;
    std::vector<MachineBuffer> host_blocks;
    FrameCache frame_cache;
    uint32_t largest_read = kLargestRead;
};

ReadAhead& state() {
    return machine_local<ReadAhead>();
}

LinearAddress allocate_host_block(uint32_t size) {
    const MachineBuffer& block = state().host_blocks.emplace_back(size);
    if (block.empty()) rtv_fatal_error(FatalCode::NoSectorBuffers);
    return block.address();
}

// The video buffers share one host block and differ only in their board area. That works because a
// ring fills one buffer at a time and holds its job until the board transfer is over, so the block
// is free again before the next fill. Streams above kConventionalAudioStreams get no memory here.
void place_in_conventional_memory(uint32_t audio_buffer_size) {
    const LinearAddress host_block = allocate_host_block(kConventionalVideoBuffer);
    for (int index = 0; index < kBuffersPerStream; ++index) {
        state().rings[kVideoStream].buffers[index] = {host_block, kConventionalVideoBuffer,
                                                      kVideoBufferArea + index * kConventionalVideoBuffer,
                                                      kVideoFrameTable};
        for (int stream = kFirstAudioStream; stream <= kConventionalAudioStreams; ++stream) {
            state().rings[stream].buffers[index] = {.memory = allocate_host_block(audio_buffer_size),
                                                    .capacity = audio_buffer_size,
                                                    .most_frames = kAudioFrameTable};
        }
    }
}

// The layout has to be made before the windows are asked for. on_board stays 0, so video frames
// remain in machine memory and go out through the frame cache.
void place_in_expanded_memory() {
    rtv_layout_ems_stream_buffers();
    for (int stream = 0; stream < kBufferedStreams; ++stream) {
        for (int index = 0; index < kBuffersPerStream; ++index) {
            const EmsStreamBuffer window = rtv_stream_buffer_window(stream, index);
            state().rings[stream].buffers[index] = {
                .memory = window.position,
                .capacity = static_cast<uint32_t>(window.bytes.size()),
                .most_frames = stream == kVideoStream ? kVideoFrameTable : kAudioFrameTable};
        }
    }
}

bool rings_idle() {
    return std::all_of(state().rings.begin(), state().rings.end(),
                       [](const auto& ring) { return ring.idle(); });
}

void wait_all_idle() {
    rtv_read_until([] { return rings_idle() && rtv_overlays_idle(); });
}

// Only a normal event whose file is present can be entered midway; for the others reading begins
// at the start of the event. With record_in 100 and source_in 500, frame 130 is source frame 530.
// If the file has only 520 frames, the position is 0.
ReadCursor cursor_at(uint32_t frame, uint16_t number) {
    const PlayEvent& event = rtv_event_entry(number);
    if (frame <= event.record_in || event.kind != PlayKind::Normal || !rtv_file_present(event.file)) {
        return ReadCursor::at_start_of(number);
    }
    const uint32_t source_frame = event.source_in + (frame - event.record_in);
    const bool in_file = source_frame < rtv_file_entry(event.file).frame_count;
    return {number, frame, in_file ? rtv_frame_position(event.file, source_frame) : 0};
}

// Turns the ring towards the frame. False when that is not within its reach.
bool turn_to(StreamRing& ring, uint32_t frame) {
    constexpr int kMostTurns = 2;
    // The frame may lie in the buffer beside this one or in the one that the first turn queues, so
    // two turns are tried. An empty buffer shows no direction to turn in.
    for (int turns = 0; !ring.current().find(frame); ++turns) {
        if (turns == kMostTurns || ring.current().frames.empty()) return false;
        const bool ahead = frame > ring.current().frames.back().last;
        // The buffer beside must be filled before it becomes current, and a turn needs an idle
        // ring in which to queue the next fill.
        rtv_read_until([&] { return ring.idle(); });
        ring.turn(ahead ? ReadDirection::Forward : ReadDirection::Backward);
    }
    return true;
}

const BufferedFrame* find_frame(int stream, uint32_t frame) {
    StreamRing& ring = state().rings.at(stream);
    if (!ring.has_memory() || !rtv_find_event_cached(stream, frame)) return nullptr;
    if (!turn_to(ring, frame)) rtv_stream_seek(frame, stream);
    const BufferedFrame* found = ring.current().find(frame);
    return found && found->size != 0 ? found : nullptr;
}

ByteView bytes_in_memory(int stream, const BufferedFrame& frame) {
    return machine_memory(state().rings[stream].current().memory + frame.offset, frame.size);
}

bool work_once() {
    // Sampled before the pump, which may finish the transfer. That still counts as work, so the
    // caller tests its condition again before it sleeps.
    const bool pumping = rtv_vram_transfer_pending();
    rtv_pump_vram_transfer();
    return rtv_read_scheduler() || pumping;
}

}  // namespace

void rtv_allocate_stream_buffers(const EngineOptions& options) {
    const SystemBlock& block = system_block();
    const bool limited = options.capture_read_limit && block.capture_max_read != 0;
    state().largest_read = limited ? std::min<uint32_t>(block.capture_max_read, kLargestRead) : kLargestRead;
    if (block.buffers_in_ems) {
        place_in_expanded_memory();
    } else {
        place_in_conventional_memory(options.small_buffers ? kSmallSectorBuffer : kSectorBuffer);
    }
}

void rtv_free_stream_buffers() {
    state().host_blocks.clear();
}

void rtv_reset_read_ahead() {
    wait_all_idle();
    for (StreamRing& ring : state().rings) ring.clear();
    state().frame_cache.empty();
    rtv_forget_overlays();
    rtv_clear_vram_transfer();
}

bool rtv_read_scheduler() {
    // An overlay is read on the video's disk stream, so it starts only when all else is quiet.
    if (rtv_overlay_loading() || rings_idle()) return rtv_overlay_read_step();

    bool worked = false;
    for (int stream = 0; stream < kBufferedStreams; ++stream) {
        // A ring may be stepped only without a request pending, so a stream that still waits for
        // the disk is passed over while the others go on.
        if (!disk_stream_pending(stream)) worked |= state().rings[stream].step(stream, state().largest_read);
    }
    return worked;
}

void rtv_read_until(const std::function<bool()>& done) {
    while (!done()) {
        if (!work_once()) machine_wait();
    }
}

void rtv_read_or_idle() {
    if (work_once()) return;
    if (disk_pending_mask() != 0 || gfx_event_waiting()) {
        machine_wait();
    } else {
        machine_idle();
    }
}

void rtv_stream_wait_idle(int stream) {
    if (stream == kOverlayStream) return rtv_read_until(rtv_overlays_idle);
    rtv_read_until([&] { return state().rings.at(stream).idle(); });
}

void rtv_stream_seek(uint32_t frame, int stream) {
    wait_all_idle();
    // A stream other than video may have no events at all, and then there is nothing to seek. Past
    // this check a missing event is fatal.
    if (stream != kVideoStream && rtv_request().heads.at(stream) == kNoPlayEvent) return;
    const uint16_t event = rtv_find_event(frame, stream);
    if (event == kNoPlayEvent) rtv_fatal_error(FatalCode::NoEventAtSeek);
    if (stream == kOverlayStream) return rtv_prefetch_overlays(frame);

    StreamRing& ring = state().rings[stream];
    if (!ring.has_memory()) return;
    if (stream == kVideoStream) state().frame_cache.empty();
    ring.restart(cursor_at(frame, event));
    // Only the current buffer is waited for. The two beside it stay queued and fill during later
    // waits.
    rtv_read_until([&] { return ring.current().ready; });
}

std::optional<BoardAddress> rtv_video_frame_data(uint32_t frame) {
    const BufferedFrame* found = find_frame(kVideoStream, frame);
    if (!found) return std::nullopt;
    const BoardAddress on_board = state().rings[kVideoStream].current().on_board;
    if (on_board != 0) return on_board + found->offset;
    // The key is the first frame of the stored one: in a freeze over frames 200 to 249, a request
    // for 230 fetches under 200.
    return state().frame_cache.fetch(found->first, bytes_in_memory(kVideoStream, *found));
}

ByteView rtv_audio_frame_data(int stream, uint32_t frame) {
    const BufferedFrame* found = find_frame(stream, frame);
    return found ? bytes_in_memory(stream, *found) : ByteView{};
}

}  // namespace kestrel
