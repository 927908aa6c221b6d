/*
 * Sets expanded memory aside for read-ahead and divides it into buffers.
 * rtv_provide_stream_buffers gets the handle and records it in the system block;
 * rtv_layout_ems_stream_buffers then cuts the area into windows, which rtv_stream_buffer_window
 * hands out by stream and buffer number. The steps have to run in that order. When buffers_in_ems
 * is 0, the first two do nothing.
 */
#include "media/stream_buffers.h"

#include <array>

#include "media/fatal.h"
#include "platform/machine/ems.h"
#include "platform/machine/memory.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// Named, so that a rebuilt catalogue takes the same pages again.
constexpr std::string_view kHandleName = "KsBuffs!";

// Playback needs 43 pages. Capture keeps its frame directory and its raw frames here, and wants more.
constexpr int kHandlePages = 80;
constexpr int kFirstBufferPage = 1;
constexpr int kPagesPerVideoBuffer = 8;

struct BufferLayout {
    std::array<std::array<EmsStreamBuffer, kBuffersPerStream>, kBufferedStreams> buffers;
};

}  // namespace

bool rtv_provide_stream_buffers(SystemBlock& block) {
    if (!block.buffers_in_ems) return true;
    EmsHandle handle = sys_ems_find(kHandleName);
    if (handle == kNoEmsHandle) handle = sys_ems_alloc(kHandlePages);
    if (handle == kNoEmsHandle) return false;
    sys_ems_set_name(handle, kHandleName);
    block.stream_buffer_handle = static_cast<int16_t>(handle);
    block.stream_buffer_pages = kHandlePages;
    block.stream_buffer_first_page = kFirstBufferPage;
    block.pages_per_video_buffer = kPagesPerVideoBuffer;
    block.stream_buffer_base =
        *machine_linear_address(&sys_ems_bytes(handle)[kFirstBufferPage * kEmsPageSize]);
    return true;
}

void rtv_layout_ems_stream_buffers() {
    if (!system_block().buffers_in_ems) return;
    EmsStreamBuffer rest = rtv_stream_buffer_area();
    for (int stream = 0; stream < kBufferedStreams; ++stream) {
        // Stream 0 takes 3 x 8 pages and the six audio streams 6 x 3 x 1, which makes 42; with the
        // page left free in front, that is the 43 that playback needs.
        const size_t size = (stream == 0 ? system_block().pages_per_video_buffer : 1) * kEmsPageSize;
        for (EmsStreamBuffer& buffer : machine_local<BufferLayout>().buffers[stream]) {
            // Checked before the area is cut, because first() and subspan() must not reach past
            // its end.
            if (size > rest.bytes.size()) rtv_fatal_error(FatalCode::BadStreamBuffer);
            buffer = {rest.position, rest.bytes.first(size)};
            rest = {static_cast<uint32_t>(rest.position + size), rest.bytes.subspan(size)};
        }
    }
}

EmsStreamBuffer rtv_stream_buffer_window(int stream, int buffer) {
    if (stream < 0 || stream >= kBufferedStreams || buffer < 0 || buffer >= kBuffersPerStream) {
        rtv_fatal_error(FatalCode::BadStreamBuffer);
    }
    return machine_local<BufferLayout>().buffers[stream][buffer];
}

EmsStreamBuffer rtv_stream_buffer_area() {
    const SystemBlock& block = system_block();
    // Without buffers in expanded memory the area has position 0 and no bytes.
    if (!block.buffers_in_ems) return {};
    return {block.stream_buffer_base,
            sys_ems_records<uint8_t>(block.stream_buffer_handle, block.stream_buffer_first_page)};
}

}  // namespace kestrel
