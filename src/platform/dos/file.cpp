/*
 * Puts a buffered file on top of a StoredFile, which is either a device or a file on a volume. One
 * buffer serves both directions, so reading outside it, or writing anywhere but at its end, first
 * stores what is pending. Bytes go from the buffer to the stored file, flush() then has them
 * recorded, and close() commits a replacement if no write has failed. The first write error stays
 * in the state and blocks later writes. Text translation sits above the buffer, so positions and
 * sizes count stored bytes.
 */
#include "platform/dos/file.h"

#include <utility>

#include "platform/dos/devices.h"
#include "platform/dos/drives.h"
#include "platform/dos/failure.h"

namespace kestrel {
namespace {

constexpr size_t kBufferBytes = 32 * 1024;
constexpr uint8_t kEndOfText = 0x1A;

std::unique_ptr<StoredFile> open_stored(std::string_view path, OpenMode mode) {
    if (const std::optional<Device> device = device_named(path)) return open_device(*device);
    const std::optional<Location> location = locate(path);
    return location ? location->volume->open(location->place.names, mode) : nullptr;
}

}  // namespace

// The buffer holds one stretch of the file: either read ahead, or written and not yet stored.
struct DosFile::State {
    std::unique_ptr<StoredFile> stored;  // null once closed
    OpenMode mode = OpenMode::Read;
    FileKind kind = FileKind::Binary;
    uint32_t position = 0;
    Bytes buffer;
    uint32_t buffer_start = 0;
    bool buffer_unstored = false;
    bool unrecorded = false;  // the directory does not know of the latest writes
    bool read_failed = false;
    DosError write_error = DosError::None;
    std::optional<DosStamp> stamp;

    uint32_t buffer_end() const { return buffer_start + buffer.size(); }

    uint32_t size() const {
        // Pending bytes may reach past the stored end and count as part of the file already.
        return stored ? std::max(stored->size(), buffer_unstored ? buffer_end() : 0) : 0;
    }

    // Keeps the first error, since later ones are often mere consequences of it. Call it straight
    // after the failing step, while dos_last_error() still tells of that step.
    bool note_write(bool succeeded) {
        if (!succeeded && write_error == DosError::None) write_error = dos_last_error();
        return succeeded;
    }

    // Writing to a file opened for reading, or already closed, is itself remembered as a write
    // error, so failed() reports it from then on.
    bool may_write() {
        if (!stored || mode == OpenMode::Read) return note_write(dos_fail(DosError::AccessDenied));
        return write_error == DosError::None;
    }

    bool store(uint32_t at, ByteView bytes) {
        // Set before the attempt, so that flush() also records a store that failed halfway.
        unrecorded = true;
        // Fills a gap with zeros in pieces of at most 1 MiB, to bound the memory used. From size
        // 100 to position 2000000 that takes one piece of 1048576 bytes and one of 951324.
        while (stored->size() < at) {
            const Bytes zeros(std::min<size_t>(at - stored->size(), 32 * kBufferBytes));
            if (!note_write(stored->write(stored->size(), zeros))) return false;
        }
        return note_write(stored->write(at, bytes));
    }

    // Leaves the buffer empty in either case. If storing fails the bytes are dropped and not tried
    // again; write_error keeps the loss known. Read-ahead data is simply discarded, which keeps it
    // from going stale when the file changes.
    bool empty_buffer() {
        const bool succeeded = !std::exchange(buffer_unstored, false) || store(buffer_start, buffer);
        buffer.clear();
        return succeeded;
    }

    bool write_bytes(ByteView bytes) {
        if (!may_write()) return false;
        if (bytes.empty()) return true;
        // Positions have 32 bits, so a write that would carry the position past UINT32_MAX is
        // refused whole before anything is stored.
        if (bytes.size() > UINT32_MAX - position) return note_write(dos_fail(DosError::DiskFull));
        // Small writes gather while they follow on and fit. With 20000 bytes pending, 10000 more
        // join them; another 5000 would make 35000, over the 32768 allowed, so the 30000 are
        // stored first and a new stretch begins.
        const bool continues =
            buffer_unstored && position == buffer_end() && buffer.size() + bytes.size() <= kBufferBytes;
        if (!continues) {
            if (!empty_buffer()) return false;
            buffer_start = position;
        }
        // The buffer is empty here, because a write this large cannot have continued a pending
        // one. It goes straight to the file without being copied.
        if (bytes.size() >= kBufferBytes) {
            if (!store(position, bytes)) return false;
        } else {
            append_bytes(buffer, bytes);
            buffer_unstored = true;
        }
        position += bytes.size();
        return true;
    }

    bool fetch(ByteSpan into) {
        const bool succeeded = stored->read(position, into);
        read_failed |= !succeeded;
        return succeeded;
    }

    // What the buffer holds from the position on, after filling it if need be. Empty at the end.
    ByteView read_ahead() {
        if (!stored) return {};
        // A position inside the buffer is served from it even if the bytes are not stored yet.
        // Otherwise they must be stored before the fetch, or it would read old contents.
        if (position < buffer_start || position >= buffer_end()) {
            if (!empty_buffer() || position >= size()) return {};
            buffer_start = position;
            buffer.resize(std::min<size_t>(kBufferBytes, size() - position));
            // An empty buffer makes a fault look like the end to the caller; read_failed tells the
            // two apart.
            if (!fetch(buffer)) buffer.clear();
        }
        return ByteView(buffer).subspan(position - buffer_start);
    }

    size_t read_bytes(ByteSpan into) {
        // Large reads bypass the buffer but still store pending bytes first. The length is cut to
        // what the file has left, and a fault gives 0 with the position unmoved.
        if (stored && into.size() >= kBufferBytes) {
            if (!empty_buffer() || position >= size()) return 0;
            into = into.first(std::min<size_t>(into.size(), size() - position));
            if (!fetch(into)) return 0;
            position += into.size();
            return into.size();
        }
        size_t done = 0;
        while (done < into.size()) {
            const ByteView ahead = read_ahead();
            if (ahead.empty()) break;
            const size_t count = std::min(ahead.size(), into.size() - done);
            std::copy_n(ahead.begin(), count, into.begin() + done);
            done += count;
            position += count;
        }
        return done;
    }

    std::optional<uint8_t> read_character() {
        const ByteView ahead = read_ahead();
        // Ctrl-Z is not stepped over, so further reads stop at the same place.
        if (ahead.empty() || (kind == FileKind::Text && ahead.front() == kEndOfText)) return std::nullopt;
        const uint8_t character = ahead.front();
        ++position;
        if (character != '\r') return character;
        // The line feed may lie beyond the buffer, so this can refill it; `character` was copied
        // out because `ahead` would then be stale. A carriage return without a line feed is passed
        // on as it is.
        const ByteView next = read_ahead();
        if (next.empty() || next.front() != '\n') return character;
        ++position;
        return '\n';
    }
};

std::optional<DosFile> DosFile::open(std::string_view path, OpenMode mode, FileKind kind) {
    auto state =
        std::make_unique<State>(State{.stored = open_stored(path, mode), .mode = mode, .kind = kind});
    if (!state->stored) return std::nullopt;
    if (mode == OpenMode::Append) state->position = state->size();
    return DosFile(std::move(state));
}

DosFile::DosFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
DosFile::DosFile(DosFile&& other) noexcept = default;

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    // The old state moves into `previous`, whose destructor closes that file on return, or
    // abandons it in Replace mode.
    const DosFile previous(std::exchange(state_, std::move(other.state_)));
    return *this;
}

DosFile::~DosFile() {
    // A moved-from file has no state. A replacement that was not closed is dropped without a
    // commit, which leaves the old file in place.
    if (state_ && state_->mode != OpenMode::Replace) close();
}

size_t DosFile::read(ByteSpan buffer) {
    if (state_->kind == FileKind::Binary) return state_->read_bytes(buffer);
    size_t done = 0;
    while (done < buffer.size()) {
        const std::optional<uint8_t> character = state_->read_character();
        if (!character) break;
        buffer[done++] = *character;
    }
    return done;
}

bool DosFile::read_exact(ByteSpan buffer) {
    if (read(buffer) == buffer.size()) return true;
    // Reports the end of the file only when no fault is known, so that the error of a fault is not
    // overwritten.
    return !failed() && dos_fail(DosError::EndOfFile);
}

bool DosFile::read_at(uint32_t position, ByteSpan buffer) {
    seek(position);
    return read_exact(buffer);
}

std::optional<std::string> DosFile::read_line() {
    std::string line;
    while (const std::optional<uint8_t> character = state_->read_character()) {
        if (*character == '\n') return line;
        line += static_cast<char>(*character);
    }
    // A last line without a line end still counts: "a\nb" gives "a", "b", then nothing. A piece
    // cut short by a fault is not passed off as a line.
    if (line.empty() || state_->read_failed) return std::nullopt;
    return line;
}

bool DosFile::write(ByteView bytes) {
    if (state_->kind == FileKind::Binary) return state_->write_bytes(bytes);
    Bytes translated;
    translated.reserve(bytes.size() + 1);
    for (const uint8_t character : bytes) {
        if (character == '\n') translated.push_back('\r');
        translated.push_back(character);
    }
    return state_->write_bytes(translated);
}

bool DosFile::write(std::string_view text) {
    return write(text_bytes(text));
}

bool DosFile::write_at(uint32_t position, ByteView bytes) {
    seek(position);
    return write(bytes);
}

bool DosFile::write_line(std::string_view text) {
    return write(text) && write("\n");
}

void DosFile::seek(uint32_t position) {
    state_->position = position;
}

uint32_t DosFile::position() const {
    return state_->position;
}

uint32_t DosFile::size() const {
    return state_->size();
}

bool DosFile::truncate(uint32_t size) {
    // Emptying the buffer first makes size() the stored size and drops read-ahead bytes that may
    // lie beyond the new end. The position stays where it was.
    if (!state_->may_write() || !state_->empty_buffer()) return false;
    if (size >= state_->size()) return state_->store(size, {});
    state_->unrecorded = true;
    return state_->note_write(state_->stored->shorten(size));
}

void DosFile::set_stamp(DosStamp stamp) {
    state_->stamp = stamp;
}

bool DosFile::failed() const {
    return state_->read_failed || state_->write_error != DosError::None;
}

bool DosFile::flush() {
    State& state = *state_;
    // The result can be ignored because store() has noted any failure in write_error.
    if (state.stored) state.empty_buffer();
    // After a failed write the directory must still learn of the clusters that were taken before it.
    if (state.stored && std::exchange(state.unrecorded, false)) {
        state.note_write(state.stored->record(state.stamp.value_or(dos_now())));
    }
    return state.write_error == DosError::None;
}

bool DosFile::close() {
    State& state = *state_;
    // The flush must come first: the commit swaps in what is stored, and an earlier failure must
    // prevent it. A second close() finds nothing stored and just repeats the result.
    if (flush() && state.stored && state.mode == OpenMode::Replace) {
        state.note_write(state.stored->commit(state.stamp.value_or(dos_now())));
    }
    state.stored.reset();
    return state.write_error == DosError::None;
}

}  // namespace kestrel
