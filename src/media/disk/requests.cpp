#include "media/disk/requests.h"

#include <algorithm>
#include <array>
#include <optional>

#include "media/direct_disk.h"
#include "platform/machine/clock.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// A device that has not answered by then never will.
constexpr Microseconds kTimeOut = 3 * kMicrosecondsPerSecond;

struct OpenRequest {
    DiskRequest request;
    uint16_t pending_bits = 0;
    Microseconds deadline = 0;
};

struct RequestState {
    std::array<std::optional<OpenRequest>, kDiskStreams> open;
    uint16_t pending_mask = 0;
    uint16_t failed_mask = 0;
};

void close_request(RequestState& state, const OpenRequest open, bool succeeded) {
    const DiskRequest& request = open.request;
    state.open[request.stream].reset();
    state.pending_mask &= ~open.pending_bits;
    if (succeeded) return;
    state.failed_mask |= stream_bit(request.stream);
    if (request.operation == DiskOperation::Read) {
        const ByteSpan buffer = machine_memory(request.buffer, request.byte_count());
        std::fill(buffer.begin(), buffer.end(), 0);
    }
}

}  // namespace

void disk_open_request(const DiskRequest& request, uint16_t pending_bits) {
    RequestState& state = machine_local<RequestState>();
    state.open[request.stream] = OpenRequest{request, pending_bits, machine_time() + kTimeOut};
    state.pending_mask |= pending_bits;
}

void disk_close_requests(uint16_t stream_bits, bool succeeded) {
    RequestState& state = machine_local<RequestState>();
    for (int stream = 0; stream < kDiskStreams; ++stream) {
        if ((stream_bits & stream_bit(stream)) != 0 && state.open[stream]) {
            close_request(state, *state.open[stream], succeeded);
        }
    }
}

uint16_t disk_pending_mask() {
    RequestState& state = machine_local<RequestState>();
    if (state.pending_mask == 0) return 0;
    const Microseconds now = machine_time();
    for (const std::optional<OpenRequest>& open : state.open) {
        if (open && now > open->deadline) close_request(state, *open, false);
    }
    return state.pending_mask;
}

bool disk_stream_pending(int stream) {
    return (disk_pending_mask() & stream_bit(stream)) != 0;
}

void disk_wait_stream(int stream) {
    while (disk_stream_pending(stream)) machine_wait();
}

void disk_wait_all_done() {
    while (disk_pending_mask() != 0) machine_wait();
}

bool disk_take_failure(int stream) {
    RequestState& state = machine_local<RequestState>();
    const bool failed = (state.failed_mask & stream_bit(stream)) != 0;
    state.failed_mask &= ~stream_bit(stream);
    return failed;
}

void disk_restore_failure(int stream) {
    machine_local<RequestState>().failed_mask |= stream_bit(stream);
}

}  // namespace kestrel
