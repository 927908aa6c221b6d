/*
 * Reads AVS files frame by frame and writes new ones that start from a template. The reader checks
 * the header against the file size once, then finds each frame through the directory, of which it
 * holds one piece at a time. The writer takes create(), then append() for each frame in order,
 * then finish(), or complete() followed by finish(). It collects the directory in memory and
 * writes it after the last frame, and fills in the header after that.
 */
#include "media/avs_file.h"

#include <algorithm>

#include "platform/dos/path.h"

namespace kestrel {
namespace {

// Each entry is 4 bytes, so a full piece is a read of 4096 bytes.
constexpr uint32_t kDirectoryPieceEntries = 1024;
// Upper limit for one frame's data, 1048576 bytes, which bounds the buffer that a frame header can
// ask for.
constexpr uint32_t kLargestFrame = 1 << 20;

// The span points into the vector's own storage, so it must be used before the vector is resized.
ByteSpan bytes_of_entries(std::vector<FrameDirectoryEntry>& entries) {
    return {reinterpret_cast<uint8_t*>(entries.data()), entries.size() * sizeof(FrameDirectoryEntry)};
}

// Opens a file that will take the place of `path`, and writes the template into it.
AvsWriteResult start_from_template(std::string_view path, AvsKind kind, std::optional<DosFile>& file) {
    // The template is read and measured before the target is opened, so a missing or short
    // template leaves `path` alone. Of a longer template only the first 1024 bytes are used.
    const std::optional<Bytes> header = dos_read_file(dos_support_path(avs_template_name(kind)));
    if (!header) return AvsWriteResult::TemplateMissing;
    if (header->size() < kAvsTemplateSize) return AvsWriteResult::TemplateShort;
    file = DosFile::open(path, OpenMode::Replace);
    if (!file) return AvsWriteResult::CannotCreate;
    return file->write(ByteView(*header).first(kAvsTemplateSize)) ? AvsWriteResult::Written
                                                                  : AvsWriteResult::WriteFailed;
}

std::optional<Bytes> read_header_area(DosFile& file) {
    // A file shorter than the header area gives a shorter buffer instead of a failed read; the
    // parser then decides whether the blocks fit.
    Bytes bytes(std::min<size_t>(file.size(), kAvsHeaderArea));
    if (!file.read_at(0, bytes)) return std::nullopt;
    return bytes;
}

std::optional<AvsFileHeader> read_header(DosFile& file, AvsKind kind) {
    const std::optional<Bytes> bytes = read_header_area(file);
    AvsFileHeader header;
    if (!bytes || avs_parse_header(*bytes, kind, header) != AvsHeaderFault::None) return std::nullopt;
    return header;
}

}  // namespace

std::optional<AvsReader> AvsReader::open(std::string_view path, AvsKind kind) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Read);
    if (!file) return std::nullopt;
    const std::optional<AvsFileHeader> header = read_header(*file, kind);
    // Later reads depend on this test: it keeps the whole directory inside the file, so the
    // positions computed in directory_entry() stay within 32 bits.
    if (!header || !header->fits_in(file->size())) return std::nullopt;
    return AvsReader(std::move(*file), *header);
}

std::optional<FrameDirectoryEntry> AvsReader::directory_entry(uint32_t frame) {
    if (frame >= frame_count()) return std::nullopt;
    // The subtraction is unsigned, so a frame before the piece wraps to a huge number and one
    // comparison covers both sides. An empty piece always fails it, which causes the first load.
    if (frame - piece_first_frame_ >= directory_piece_.size()) {
        // Pieces start at multiples of 1024. Frame 2500 of 3000 gives a first frame of 2048 and a
        // length of 952.
        piece_first_frame_ = frame - frame % kDirectoryPieceEntries;
        directory_piece_.resize(std::min(kDirectoryPieceEntries, frame_count() - piece_first_frame_));
        const uint32_t position =
            header_.directory_position + piece_first_frame_ * sizeof(FrameDirectoryEntry);
        if (!file_.read_at(position, bytes_of_entries(directory_piece_))) {
            // Emptying the piece keeps unread entries from being taken for loaded ones; the next
            // call tries again.
            directory_piece_.clear();
            return std::nullopt;
        }
    }
    return directory_piece_[frame - piece_first_frame_];
}

// `data` first serves as the buffer for the frame header and is then resized for the parts, so its
// contents mean nothing after a false result. The last read carries on where the header ended.
bool AvsReader::read_frame(uint32_t frame, Bytes& data) {
    const std::optional<FrameDirectoryEntry> entry = directory_entry(frame);
    const int part_count = avs_part_count(format().kind);
    data.resize(frame_header_size(part_count));
    if (!entry || !file_.read_at(entry->position(), data)) return false;
    const std::optional<FrameHeader> header = avs_parse_frame_header(data, part_count);
    // The number stored in the frame must match the one asked for, which catches a directory entry
    // that points at another frame.
    if (!header || header->frame_number != frame || header->data_size() > kLargestFrame) return false;
    data.resize(header->data_size());
    return file_.read_exact(data);
}

// Walks back one frame at a time: with a key at 30, asking for 34 visits 34 to 31 and returns 30.
// Frame 0 is returned without a lookup. An entry that can't be had, as for a frame past the end,
// stops the walk at that frame.
uint32_t AvsReader::key_frame_at_or_before(uint32_t frame) {
    for (; frame > 0; --frame) {
        const std::optional<FrameDirectoryEntry> entry = directory_entry(frame);
        if (!entry || entry->is_key()) break;
    }
    return frame;
}

AvsWriteResult avs_create_from_template(std::string_view path, AvsKind kind) {
    std::optional<DosFile> file;
    const AvsWriteResult result = start_from_template(path, kind, file);
    if (result != AvsWriteResult::Written) return result;
    return file->close() ? AvsWriteResult::Written : AvsWriteResult::WriteFailed;
}

// Starts from a blank writer, so one object can serve for several files. file_ is set only in the
// last step, so after a failure append() and complete() refuse.
AvsWriteResult AvsWriter::create(std::string_view path, const AvsFormat& format) {
    *this = {};
    format_ = format;
    std::optional<DosFile> file;
    const AvsWriteResult result = start_from_template(path, format.kind, file);
    if (result != AvsWriteResult::Written) return result;
    if (!file->flush()) return AvsWriteResult::WriteFailed;
    // The first frame's position comes from the template as written, not from a constant, so the
    // template decides where frames begin.
    const std::optional<AvsFileHeader> header = read_header(*file, format.kind);
    if (!header) return AvsWriteResult::TemplateShort;
    position_ = header->first_frame_position;
    file->seek(position_);
    file_ = std::move(file);
    return AvsWriteResult::Written;
}

bool AvsWriter::append(ByteView data, ByteView sound) {
    if (!file_ || completed_) return false;
    const bool is_video = format_.kind == AvsKind::Video;
    if (!is_video && !sound.empty()) return false;
    const auto size = static_cast<uint32_t>(data.size());
    const auto sound_size = static_cast<uint32_t>(sound.size());
    Bytes header(frame_header_size(avs_part_count(format_.kind)));
    // Must come before the push_back below: the directory's size is this frame's number, and its
    // last entry is the previous frame. The first frame stores 0 as previous position.
    avs_store_frame_header(header, format_.kind, frame_count(),
                           directory_.empty() ? 0 : directory_.back().position(), size, sound_size);
    directory_.push_back(FrameDirectoryEntry::at(position_, !is_video || avs_is_key_picture(data)));
    // A video frame at 1024 with a 5000-byte picture and 735 bytes of sound takes a 20-byte
    // header, so the next one starts at 6779.
    position_ += static_cast<uint32_t>(header.size()) + size + sound_size;
    if (is_video) format_.bytes_per_frame = std::max(format_.bytes_per_frame, size);
    return file_->write(header) && file_->write(data) && (sound.empty() || file_->write(sound));
}

// Safe to repeat: finish() calls it again after an earlier success and nothing is written twice.
// Once it has succeeded, append() refuses more frames.
bool AvsWriter::complete() {
    if (completed_) return true;
    if (!file_ || !file_->write_at(position_, bytes_of_entries(directory_))) return false;
    // The header is read back and changed in place, so template bytes that no field covers are
    // kept.
    std::optional<Bytes> header = read_header_area(*file_);
    if (!header) return false;
    avs_finish_header(*header, format_, frame_count(), position_);
    completed_ = file_->write_at(0, *header) && file_->flush();
    return completed_;
}

// The file is let go on success and failure alike, so a second call returns false.
bool AvsWriter::finish() {
    const bool finished = complete() && file_ && file_->close();
    file_.reset();
    return finished;
}

}  // namespace kestrel
