// What a program asks the engine to play: a request, and a chain of events for each of eight streams.
#pragma once

#include <array>
#include <cstdint>

#include "media/overlay_path.h"

namespace kestrel {

constexpr int kPlayStreams = 8;
constexpr int kVideoStream = 0;
constexpr int kFirstAudioStream = 1;
constexpr int kLastAudioStream = 6;
constexpr int kOverlayStream = 7;

constexpr int kPlayEventCount = 3272;
constexpr uint16_t kNoPlayEvent = 0;

enum class PlayKind : uint16_t {
    Normal = 0,
    Black = 1,  // or silence, or no overlay
    Missing = 3,
    Freeze = 4,
    AudioOnly = 6,
    ChecksumError = 7,  // set by the engine
    PastEndOfFile = 8,
    Grey = 9,
};

struct PlayEvent {
    uint32_t record_in = 0;
    uint32_t record_out = 0;  // exclusive
    uint32_t source_in = 0;
    int32_t time_code_offset = 0;  // added to the frame for the burned-in time code
    // Byte positions in the file: of the first frame, of the last, and just past the last.
    uint32_t first_position = 0;
    uint32_t last_position = 0;
    uint32_t end_position = 0;
    uint16_t file = 0;  // the catalogue number
    uint16_t previous = kNoPlayEvent;
    uint16_t next = kNoPlayEvent;
    uint16_t left_level = 0;  // percent
    uint16_t right_level = 0;
    PlayKind kind = PlayKind::Black;

    // An event of the overlay stream keeps its path in place of the fields from source_in to end_position.
    OverlayPath overlay_path() const;
    void set_overlay_path(const OverlayPath& path);

    // Looks the three positions up, for `frames` frames from source_in on. They must lie inside the file.
    void find_positions(uint32_t frames);
};
static_assert(sizeof(PlayEvent) == 40);

// A number outside the table is fatal.
PlayEvent& rtv_event_entry(int number);

enum class BufferMode : uint16_t {
    FullSize = 0,  // three display buffers in turn
    HalfSize = 2,  // composed in buffer 2, and shown at 128 x 120 in buffers 0 and 1
};

enum class PlayMode : uint16_t {
    Jog = 0,          // every play key, and the pointer as a shuttle
    DeckControl = 1,  // keys and buttons can only end it
    SingleFrame = 2,
};

// Speeds are frames a second at a nominal 30, negative for reverse, or one of these.
constexpr int kNormalSpeed = 30;
constexpr int kStepForward = 0x4000;
constexpr int kStepBack = -0x4000;
constexpr int kShowOnce = 0x4001;

struct PlayRequest {
    std::array<uint16_t, kPlayStreams> heads{};  // any stream but the video may have none
    BufferMode buffer_mode = BufferMode::FullSize;
    PlayMode mode = PlayMode::Jog;
    int x = 0;  // of the picture in the display buffer
    int y = 0;
    uint32_t in_limit = 0;
    uint32_t out_limit = 0;  // inclusive
    uint32_t start = 0;
    int speed = 0;
    // Without these, play stops at the limit and waits.
    bool ends_at_in_limit = false;
    bool ends_at_out_limit = false;
    uint32_t elapsed = 0;  // result: the fields that passed, at the material's rate
};

// The one request. It keeps its values from play to play.
PlayRequest& rtv_request();

}  // namespace kestrel
