#include "engine/frame/composition.h"

#include <array>

#include "base/text.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/fields.h"
#include "engine/board/transfer.h"
#include "engine/frame/burn_in.h"
#include "engine/frame/overlay_path.h"
#include "engine/frame/position_strip.h"
#include "engine/frame/shuttle_strip.h"
#include "engine/sound/audio_output.h"
#include "engine/stream/buffer_fill.h"
#include "engine/stream/events.h"
#include "engine/stream/overlay_stream.h"
#include "media/avs_format.h"
#include "media/catalog.h"
#include "media/frame_lookup.h"
#include "platform/board/picture/codec.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kHalfSizeWorkBuffer = 2;
constexpr int kCaptionFont = 1;
constexpr Yuv kGreyFrame{.y = 224};
constexpr Point kVideoCaption{20, 112};
constexpr Point kMissingReelCaption{30, 112};
constexpr Point kAudioOnlyCaption{45, 112};
constexpr Point kOverlayCaption{40, 25};
constexpr Point kAudioCaption{20, 172};

bool is_half_size() {
    return rtv_request().buffer_mode == BufferMode::HalfSize;
}

// Where the picture is put together.
struct Stage {
    int buffer = 0;
    Point corner;

    static Stage for_buffer(int shown) {
        if (is_half_size()) return {kHalfSizeWorkBuffer, {}};
        return {shown, {rtv_request().x, rtv_request().y}};
    }

    BoardPicture picture() const { return dvi_buffer_at(buffer, corner.x, corner.y); }
    // The buffer that holds the picture shown before.
    int reference_buffer() const { return is_half_size() ? buffer : dvi_current_buffer(); }
    BoardPicture picture_before() const { return dvi_buffer_at(reference_buffer(), corner.x, corner.y); }
    void caption(Point at, std::string_view text) const {
        dvi_draw_text(buffer, corner.x + at.x, corner.y + at.y, kCaptionFont, text, kCaptionLuma);
    }
    void black(Point at, std::string_view text) const {
        rtv_black_frame(buffer, corner.x, corner.y);
        if (!text.empty()) caption(at, text);
    }
};

bool has_picture(const PlayEvent& event) {
    return event.kind == PlayKind::Normal || event.kind == PlayKind::Freeze;
}

void draw_stand_in(const Stage& stage, const PlayEvent& event) {
    switch (event.kind) {
        case PlayKind::Grey:
            return dvi_fill_picture(stage.picture(), kPictureWidth, kPictureHeight, kGreyFrame);
        case PlayKind::Black: return stage.black({}, "");
        case PlayKind::Missing:
            return stage.black(kMissingReelCaption, format_text("Reel %03d Not Found", event.file));
        case PlayKind::AudioOnly:
            return stage.black(kAudioOnlyCaption, format_text("Audio-Only File %03d", event.file));
        case PlayKind::PastEndOfFile:
            return stage.black(kVideoCaption, format_text("Boundary Error File %03d", event.file));
        case PlayKind::ChecksumError: return stage.black(kVideoCaption, "Video Checksum Error 1");
        case PlayKind::Normal:
        case PlayKind::Freeze: return stage.black(kVideoCaption, "Video Checksum Error 0");
    }
    stage.black(kVideoCaption, format_text("Invalid Effect Code: %d", static_cast<int>(event.kind)));
}

void draw_overlay(const Stage& stage, uint32_t frame) {
    const PlayEvent* event = rtv_find_event_cached(kOverlayStream, frame);
    if (!event || event->kind == PlayKind::Black) return;
    const auto slot = event->kind == PlayKind::Normal ? rtv_overlay_slot(event->file) : std::nullopt;
    if (!slot) {
        const int still = event->file >= kStillFileBase ? event->file - kStillFileBase : event->file;
        return stage.caption(kOverlayCaption, format_text("Missing Overlay %03d", still));
    }
    const Point offset =
        rtv_overlay_position(event->overlay_path(), static_cast<int>(frame - event->record_in));
    rtv_place_overlay(stage.buffer, stage.corner.x, stage.corner.y, *slot, offset.x, offset.y);
}

void draw_audio_faults(const Stage& stage) {
    const AudioFaults faults = rtv_take_audio_faults();
    if (faults.error_word != 0) {
        stage.caption(kAudioCaption, format_text("Audio Checksum Error %d", faults.error_word));
    } else if (faults.past_end_of_file) {
        stage.caption(kAudioCaption, "Audio Boundary Error");
    }
}

bool is_built_in(int format) {
    return format == kFormatRtv15 || format == kFormatRtv20 || format == kFormatUltraQv ||
           format == kFormatRtv21;
}

// A format with microcode of its own stores each plane as a part of the frame.
void decode_planes(const CatalogFileEntry& file, const FrameHeader& header, BoardAddress data,
                   const BoardPicture& destination, const BoardPicture& reference) {
    constexpr int kLine = 1024;
    if (header.part_sizes[0] == 0) return dvi_fill_picture(destination, kPictureWidth, kPictureHeight, Yuv{});
    if (file.microcode_size != 0) {
        dvi_cmd_copy_rect(file.microcode_address, kMicrocodePlace, kLine, kLine,
                          file.microcode_size / kLine + 1);
    }
    const BoardAddress u_data = data + header.part_sizes[0];
    rtv_decode_plane(file.format, data, destination.y, reference.y, destination.pitch);
    rtv_decode_plane(file.format, u_data, destination.u, reference.u, kChromaPitch);
    rtv_decode_plane(file.format, u_data + header.part_sizes[1], destination.v, reference.v, kChromaPitch);
}

// Copies a stored frame to the board, once its header shows that it is the frame wanted: a damaged directory
// can lead elsewhere.
bool load_stored_frame(int file, uint32_t frame, uint32_t position, uint32_t size, BoardAddress place) {
    if (size == 0 || size > kLargestStoredFrame) return false;
    Bytes stored(size);
    if (!rtv_read_file_bytes(file, position, stored)) return false;
    const auto header = avs_parse_frame_header(stored, rtv_file_entry(file).part_count);
    if (!header || header->frame_number != frame) return false;
    dvi_cmdlist_wait();  // an earlier decode may still read this place
    dvi_board_write(stored, place);
    return true;
}

struct KeyFrameData {
    std::optional<BoardAddress> data;
    bool is_earlier = false;
};

KeyFrameData rtv_read_key_frame(int file, uint32_t frame) {
    if (!rtv_file_present(file) || frame >= rtv_file_entry(file).frame_count) return {};
    const KeyFrame key = rtv_find_key_frame(file, frame);
    if (!load_stored_frame(file, frame - key.frames_back, key.position, key.size, kVideoBufferArea))
        return {};
    return {kVideoBufferArea, key.frames_back != 0};
}

// ---- Delta frames ----
//
// A delta frame builds on the picture of the frame before it, which its head names. Played forwards that is
// the picture shown last; backwards, after a jump or at the start of play it is not, and the picture is
// rebuilt from the key frame before it, frame by frame, in the buffer that it is composed in.

// What each display buffer holds: the identity of the frame decoded into it last, nothing when it holds
// anything else.
struct BufferPictures {
    std::array<std::optional<uint16_t>, kDisplayBufferCount> identity;
};

BufferPictures& buffer_pictures() {
    return machine_local<BufferPictures>();
}

// Where the stored frames on the way from a key frame are loaded one by one; play compresses nothing.
constexpr BoardAddress kRebuildPlace = kCompressorScratch;

std::optional<CodedFrameHeader> coded_header_at(int file, BoardAddress data) {
    const CatalogFileEntry& entry = rtv_file_entry(file);
    if (!is_built_in(entry.format)) return std::nullopt;  // the other formats code each plane by itself
    const uint32_t header_size = frame_header_size(entry.part_count);
    const auto header = avs_parse_frame_header(board_memory(data, header_size), entry.part_count);
    if (!header) return std::nullopt;
    return coded_frame_header(board_memory(data + header_size, header->part_sizes[0]));
}

uint32_t source_frame_of(const PlayEvent& event, uint32_t frame) {
    return event.source_in + (event.kind == PlayKind::Freeze ? 0 : frame - event.record_in);
}

// Decodes the frames from the key frame up to the one before `source` into the picture. False when there is
// no key frame before it, or when one of them cannot be read or decoded.
bool rebuild_reference(int file, uint32_t source, const BoardPicture& picture) {
    if (source >= rtv_file_entry(file).frame_count) return false;
    const KeyFrame key = rtv_find_key_frame(file, source);
    if (key.frames_back == 0) return false;
    uint32_t position = key.position;
    for (uint32_t frame = source - key.frames_back; frame < source; ++frame) {
        const uint32_t end = rtv_frame_position(file, frame + 1);
        if (end <= position || !load_stored_frame(file, frame, position, end - position, kRebuildPlace) ||
            !rtv_decode_stored_frame(file, kRebuildPlace, picture, picture)) {
            return false;
        }
        position = end;
    }
    return true;
}

}  // namespace

int rtv_next_buffer() {
    return (dvi_current_buffer() + 1) % (is_half_size() ? kHalfSizeWorkBuffer : kDisplayBufferCount);
}

void rtv_black_frame(int buffer, int x, int y) {
    dvi_fill_picture(dvi_buffer_at(buffer, x, y), kPictureWidth, kPictureHeight, Yuv{});
}

std::optional<bool> rtv_decode_stored_frame(int file, BoardAddress data, const BoardPicture& destination,
                                            const BoardPicture& reference) {
    constexpr std::size_t kPictureHead = 4;
    const CatalogFileEntry& entry = rtv_file_entry(file);
    const uint32_t header_size = frame_header_size(entry.part_count);
    const ByteView head = board_memory(data, header_size + kPictureHead);
    const auto header = avs_parse_frame_header(head, entry.part_count);
    if (!header) return std::nullopt;

    if (is_built_in(entry.format)) {
        // The board decodes as much as the picture says it holds: that must lie inside the stored frame.
        const ByteView picture = board_memory(data + header_size, header->part_sizes[0]);
        if (picture.size() != header->part_sizes[0] || !coded_frame_header(picture)) return std::nullopt;
        rtv_decode_builtin(entry.format, data + header_size, destination, reference);
    } else {
        decode_planes(entry, *header, data + header_size, destination, reference);
    }
    return avs_is_key_picture(head.subspan(header_size));
}

ComposedFrame rtv_compose_frame(uint32_t frame, std::optional<BoardAddress> data) {
    ComposedFrame composed{.frame = frame, .buffer = rtv_next_buffer()};
    const Stage stage = Stage::for_buffer(composed.buffer);
    const PlayEvent* found = rtv_find_event_cached(kVideoStream, frame);
    const PlayEvent event = found ? *found : PlayEvent{};

    std::optional<bool> is_key;
    std::optional<uint16_t> identity;
    if (has_picture(event) && data) {
        const auto coded = coded_header_at(event.file, *data);
        const std::optional<uint16_t> before = buffer_pictures().identity.at(stage.reference_buffer());
        const bool rebuilt = coded && !coded->is_key() && before != coded->reference &&
                             rebuild_reference(event.file, source_frame_of(event, frame), stage.picture());
        const BoardPicture reference = rebuilt ? stage.picture() : stage.picture_before();
        is_key = rtv_decode_stored_frame(event.file, *data, stage.picture(), reference);
        if (is_key && coded) identity = coded->identity;
    }
    buffer_pictures().identity.at(stage.buffer) = identity;
    if (!is_key) draw_stand_in(stage, event);
    composed.is_delta = !is_key.value_or(true);

    draw_overlay(stage, frame);
    draw_audio_faults(stage);
    return composed;
}

void rtv_forget_buffer_pictures() {
    buffer_pictures() = {};
}

void rtv_show_frame(const ComposedFrame& composed) {
    const Stage stage = Stage::for_buffer(composed.buffer);
    rtv_burn_in_timecode(stage.buffer, composed);
    rtv_update_position_strip(composed.frame);
    if (is_half_size()) {
        dvi_halve_picture(stage.picture(), dvi_buffer_at(composed.buffer, rtv_request().x, rtv_request().y));
    }
    rtv_redraw_shuttle_for_frame(composed.buffer);
    dvi_cmdlist_wait();
    dvi_show_buffer(composed.buffer);
    rtv_mark_frame_change();
}

void rtv_show_frame_at(uint32_t frame) {
    const PlayEvent* event = rtv_find_event_cached(kVideoStream, frame);
    if (!event) rtv_fatal_error(FatalCode::NoEventAtFrame);

    KeyFrameData key;
    if (has_picture(*event)) {
        key = rtv_read_key_frame(event->file, source_frame_of(*event, frame));
    }
    ComposedFrame composed = rtv_compose_frame(frame, key.data);
    composed.is_earlier_key = key.is_earlier;
    rtv_show_frame(composed);
}

}  // namespace kestrel
