/*
 * Fills a stream buffer event by event with a state machine that step() drives. An event with data
 * gets a read of whole sectors, which is split into frames once all its pieces are in; an event
 * without data gets a single entry that covers its frames. Adding an entry moves the cursor to its
 * neighbour in the reading direction, and that picks the next event. The fill ends when the chain
 * ends, the entry limit is reached or a frame no longer fits.
 */
#include "engine/stream/buffer_fill.h"

#include "engine/board/transfer.h"
#include "media/avs_format.h"
#include "media/catalog.h"

namespace kestrel {
namespace {

uint32_t round_down(uint32_t position, uint32_t unit) {
    return position / unit * unit;
}

}  // namespace

BufferFill::BufferFill(int stream, StreamBuffer& buffer, ReadCursor from, ReadDirection direction)
    : stream_(stream), buffer_(buffer), cursor_(from), direction_(direction) {
    buffer_.frames.clear();
}

bool BufferFill::step(uint32_t largest_read) {
    while (true) {
        if (read_) {
            const ByteView piece = read_->take_piece();
            // With a buffer on the board, a piece is passed on as soon as it arrives, to the same
            // offset that it has in memory.
            if (buffer_.on_board != 0 && !piece.empty()) {
                const auto offset = static_cast<uint32_t>(piece.data() - read_->bytes().data());
                rtv_queue_vram_transfer(piece, buffer_.on_board + filled_ + offset);
            }
            if (read_->request_piece(largest_read)) return false;
            split_into_frames();
        }
        if (full_ || !has_room()) return true;
        begin_event();
    }
}

void BufferFill::begin_event() {
    const PlayEvent& now = event();
    // A freeze has a picture but no sound, so on the audio streams it becomes an entry without
    // data.
    const bool has_data = now.kind == PlayKind::Normal || (is_freeze() && stream_ == kVideoStream);
    if (!has_data || !rtv_file_present(now.file)) return add_without_data(now.record_in);

    // An open-ended event runs on past its file; play is kept out of that part by its limits.
    const uint32_t frame_count = rtv_file_entry(now.file).frame_count;
    // The min keeps the subtraction from wrapping when source_in lies past the file's end. With
    // 100 frames in the file and source_in 90, 10 are available, and the event's frames from
    // record_in + 10 on have no data.
    const uint32_t available = frame_count - std::min(frame_count, now.source_in);
    // One stored frame serves the whole freeze, so it is read from the event's start wherever the
    // cursor entered.
    if (is_freeze()) cursor_ = ReadCursor::at_start_of(cursor_.event);
    if (cursor_.frame - now.record_in >= available) return add_without_data(now.record_in + available);
    plan_read();
}

void BufferFill::plan_read() {
    const CatalogFileEntry& file = rtv_file_entry(event().file);
    const uint32_t sector = file.sector_size;
    const uint32_t room = round_down(buffer_.capacity - filled_, sector);
    const bool forward = direction_ == ReadDirection::Forward || is_freeze();
    const uint32_t data_end =
        std::min<uint32_t>(forward ? event().end_position : cursor_.end, file.end_position);
    if (cursor_.position >= data_end) return mark_damaged();

    // Reading backwards, the stretch reaches from the event's first frame up to the cursor.
    // Sectors of 2048 turn bytes 5000 to 9000 into a read from 4096 to 10240.
    uint32_t begin =
        round_down(forward ? cursor_.position : std::min(event().first_position, cursor_.position), sector);
    uint32_t end = round_up(data_end, sector);
    // What does not fit is cut off at the end farther from the cursor, so the frames needed first
    // are kept.
    if (end - begin > room) {
        if (forward) {
            end = begin + room;
        } else {
            begin = end - room;
        }
    }
    read_.emplace(stream_, event().file, begin, end, buffer_.memory + filled_);
}

void BufferFill::split_into_frames() {
    // Kept because add() moves the cursor, possibly into the next event, whose data is not part of
    // this read.
    const uint16_t number = cursor_.event;
    Parse result = read_->failed() ? Parse::Damaged : Parse::Good;
    while (result == Parse::Good && cursor_.event == number && has_room()) {
        BufferedFrame frame;
        result = parse_frame(frame);
        if (result == Parse::Good) add(frame);
    }
    // A frame that an empty buffer cannot take could never be played.
    if (result == Parse::Damaged || buffer_.frames.empty()) {
        mark_damaged();
    } else if (result == Parse::NotInBuffer) {
        full_ = true;
    }
    // Moved on only now, as the offsets of the frames just split count from the bytes before this
    // read.
    filled_ += read_->end() - read_->begin();
    read_.reset();
}

BufferFill::Parse BufferFill::parse_frame(BufferedFrame& frame) const {
    const PlayEvent& now = event();
    const CatalogFileEntry& file = rtv_file_entry(now.file);
    const uint32_t position = cursor_.position;
    const uint32_t header_size = frame_header_size(file.part_count);
    if (position < read_->begin() || uint64_t{position} + header_size > read_->end())
        return Parse::NotInBuffer;

    const uint32_t source_frame = now.source_in + (cursor_.frame - now.record_in);
    // Running past the end of the file is no damage. The buffer stops here, and a fill that starts
    // at this frame records the rest as an entry without data.
    if (source_frame >= file.frame_count) return Parse::NotInBuffer;
    const auto header =
        avs_parse_frame_header(read_->bytes().subspan(position - read_->begin()), file.part_count);
    // The number stored in the frame must match, which also catches a position that points at the
    // wrong frame.
    if (!header || header->frame_number != source_frame) return Parse::Damaged;

    const uint64_t size = header_size + header->data_size();
    if (size > kLargestStoredFrame || position + size > file.end_position) return Parse::Damaged;
    if (position + size > read_->end()) return Parse::NotInBuffer;

    frame = {.event = cursor_.event,
             .first = cursor_.frame,
             .last = is_freeze() ? now.record_out - 1 : cursor_.frame,
             .position = position,
             .previous_position = header->previous_position,
             .offset = filled_ + (position - read_->begin()),
             .size = static_cast<uint32_t>(size)};
    return Parse::Good;
}

// The frames stay in ascending order in both directions, since a backward fill adds at the front.
void BufferFill::add(const BufferedFrame& frame) {
    if (direction_ == ReadDirection::Forward) {
        buffer_.frames.push_back(frame);
    } else {
        buffer_.frames.push_front(frame);
    }
    cursor_ = frame.neighbour(direction_);
}

// From `first` to the event's end. Whatever of the event lies before that is the end of its file.
void BufferFill::add_without_data(uint32_t first) {
    BufferedFrame gap{.event = cursor_.event, .first = first, .last = event().record_out - 1};
    if (first > event().record_in) {
        const CatalogFileEntry& file = rtv_file_entry(event().file);
        // The entry is given positions as if it were a frame that starts at the file's end, with
        // the file's last frame before it.
        gap.position = file.end_position;
        gap.previous_position = file.last_frame_position;
    }
    add(gap);
}

// Changes the event in the shared table, so later fills treat it as having no data and the sound
// output reports it. Its frames already split are dropped, because the one entry added here covers
// the whole event.
void BufferFill::mark_damaged() {
    event().kind = PlayKind::ChecksumError;
    std::erase_if(buffer_.frames, [&](const BufferedFrame& frame) { return frame.event == cursor_.event; });
    add_without_data(event().record_in);
}

}  // namespace kestrel
