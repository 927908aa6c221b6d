// From a catalogued file and a frame to a place on disk. The frame directory is read through the
// direct-disk drivers on stream 0, and each call waits for its reads.
#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace kestrel {

// The byte position of a frame's header. A frame past the end is fatal. An entry that is damaged
// or unreadable gives the end of the frame data, where no FrameHeader will pass its check.
uint32_t rtv_frame_position(int file, uint32_t frame);

// The byte position just past a frame.
uint32_t rtv_frame_end_position(int file, uint32_t frame);

struct KeyFrame {
    uint32_t frames_back = 0;
    uint32_t position = 0;
    uint32_t size = 0;  // with its header; 0 when the directory is damaged
};

enum class KeySearch { WholeFile, SingleBatch };

// The nearest key frame at or before `frame`. A search that finds none (a single batch is 124
// frames) gives `frame` itself.
KeyFrame rtv_find_key_frame(int file, uint32_t frame, KeySearch search = KeySearch::WholeFile);

struct SectorAddress {
    uint32_t sector = 0;  // absolute
    uint32_t extent = 0;  // index of the extent that holds it
};

// The sector that holds a byte of a file; fatal past the file's extents.
SectorAddress rtv_file_offset_to_sector(int file, uint32_t position);

// Reads any bytes of a catalogued file or still. False past its extents or on a disk error.
bool rtv_read_file_bytes(int file, uint32_t position, ByteSpan bytes);

}  // namespace kestrel
