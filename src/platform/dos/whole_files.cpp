// The helpers that read, write or copy a file from end to end.
#include <fcntl.h>
#include <sys/stat.h>

#include "base/text.h"
#include "platform/dos/drives.h"
#include "platform/dos/failure.h"
#include "platform/dos/file.h"
#include "platform/dos/host/folder_file.h"
#include "platform/dos/host/host_file.h"
#include "platform/dos/setup.h"

namespace kestrel {
namespace {

// Copies go through memory 1 MiB at a time, so that a large file is never held whole.
constexpr uint32_t kCopyPiece = 1 << 20;

// `write` is given each piece with its position.
template <typename Write>
bool copy_pieces(DosFile& source, Write write) {
    // A file shorter than one piece gets a buffer of its own size. An empty file gets an empty
    // buffer, skips the loop and counts as copied.
    Bytes buffer(std::min(kCopyPiece, source.size()));
    while (source.position() < source.size()) {
        // Taken before the read, which moves the position on; `write` needs the place where the
        // piece began.
        const uint32_t position = source.position();
        // The last piece is cut to what remains: 2.5 MiB go as 1 MiB, 1 MiB and 0.5 MiB.
        const ByteSpan piece = ByteSpan(buffer).first(std::min(kCopyPiece, source.size() - position));
        if (!source.read_exact(piece) || !write(position, piece)) return false;
    }
    return true;
}

// The first of "job-name.ext", "job-name-2.ext", ... that the exports folder does not hold yet.
std::string free_export_name(const Place& place) {
    std::string stem = to_lower(fat_name_text(place.names.back()));
    std::string extension;
    // Only the last dot parts off an extension. A name without one leaves `extension` empty, and a
    // number then goes at the very end.
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos) {
        // The extension must be copied out before the stem is cut at the dot.
        extension = stem.substr(dot);
        stem.resize(dot);
    }
    // A file in a directory gets the name of the directory it lies in as a prefix, and only that
    // one: PLAN.TXT in A\JOBS becomes "jobs-plan.txt". A file in the root keeps its bare name.
    if (place.names.size() >= 2)
        stem = to_lower(fat_name_text(place.names[place.names.size() - 2])) + "-" + stem;
    const std::string folder = machine_studio_path(StudioFolder::Exports) + '/';
    std::string name = stem + extension;
    struct stat taken;
    // lstat does not follow links, so a link whose target is gone still counts as a taken name.
    // Each try is built from the stem again, not from the name before it.
    for (int number = 2; lstat((folder + name).c_str(), &taken) == 0; ++number)
        name = format_text("%s-%d%s", stem.c_str(), number, extension.c_str());
    return name;
}

bool replace_file(std::string_view path, ByteView bytes, FileKind kind) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Replace, kind);
    // The order matters: close() is reached only after a complete write, and its own failure makes
    // the result false as well.
    return file && file->write(bytes) && file->close();
}

std::optional<Bytes> read_whole(std::string_view path, FileKind kind) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Read, kind);
    if (!file) return std::nullopt;
    Bytes bytes(file->size());
    // Cuts the buffer to the count that was read, so that a shorter read leaves no zeros at the
    // end. Whether it was an error is asked separately below.
    bytes.resize(file->read(bytes));
    if (file->failed()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<Bytes> dos_read_file(std::string_view path) {
    return read_whole(path, FileKind::Binary);
}

std::optional<std::string> dos_read_text(std::string_view path) {
    const std::optional<Bytes> bytes = read_whole(path, FileKind::Text);
    if (!bytes) return std::nullopt;
    return std::string(bytes_text(*bytes));
}

std::optional<std::vector<std::string>> dos_read_lines(std::string_view path) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Read, FileKind::Text);
    if (!file) return std::nullopt;
    std::vector<std::string> lines;
    while (std::optional<std::string> line = file->read_line()) lines.push_back(std::move(*line));
    // The loop ends in the same way at the end of the file and on an error, so lines read before a
    // failure are dropped here rather than returned as the whole file.
    if (file->failed()) return std::nullopt;
    return lines;
}

bool dos_write_file(std::string_view path, ByteView bytes) {
    return replace_file(path, bytes, FileKind::Binary);
}

bool dos_write_text(std::string_view path, std::string_view text) {
    return replace_file(path, text_bytes(text), FileKind::Text);
}

bool dos_copy_file(std::string_view from, std::string_view to) {
    const std::optional<FoundFile> info = dos_file_info(from);
    // Each step runs only if the one before it succeeded. The target comes last, so a source that
    // is missing or cannot be opened leaves it untouched.
    std::optional<DosFile> source = info ? DosFile::open(from, OpenMode::Read) : std::nullopt;
    std::optional<DosFile> target = source ? DosFile::open(to, OpenMode::Replace) : std::nullopt;
    if (!target) return false;
    // The copy carries the source's stamp, not the time of copying.
    target->set_stamp(info->stamp);
    return copy_pieces(*source, [&](uint32_t, ByteView piece) { return target->write(piece); }) &&
           target->close();
}

std::optional<std::string> dos_export_file(std::string_view path) {
    const std::optional<Location> location = locate(path);
    std::optional<DosFile> source = location ? DosFile::open(path, OpenMode::Read) : std::nullopt;
    if (!source) return std::nullopt;
    // Chosen once the source is open. The caller gets this bare name back, without the folder.
    const std::string name = free_export_name(location->place);
    const std::string host_path = machine_studio_path(StudioFolder::Exports) + '/' + name;
    const auto target = open_folder_file(location->place.drive, host_path, OpenMode::Replace);
    // Unlike a DosFile, a StoredFile keeps no position, so each piece is written at the source's.
    // Only a complete copy is committed under the new name, stamped with the present time.
    const bool copied =
        target &&
        copy_pieces(*source, [&](uint32_t at, ByteView piece) { return target->write(at, piece); }) &&
        target->commit(dos_now());
    return copied ? std::optional(name) : std::nullopt;
}

bool dos_import_host_file(const std::string& host_path, std::string_view dos_path) {
    const std::optional<HostFile> source = HostFile::open(host_path, O_RDONLY);
    if (!source) return dos_fail(dos_error_from_host(DosError::AccessDenied));
    // Checked before the buffer is allocated: anything above 2,147,483,647 bytes is refused as if
    // the disk were full.
    if (source->size() > INT32_MAX) return dos_fail(DosError::DiskFull);
    Bytes bytes(source->size());
    if (!source->read(0, bytes)) return dos_fail(DosError::AccessDenied);
    return dos_write_file(dos_path, bytes);
}

FileTransfer sys_load_file(std::string_view path, Bytes& contents) {
    // An empty file is reported as Missing too. `contents` is left as it was here and when the
    // open fails.
    if (sys_file_size(path) <= 0) return FileTransfer::Missing;
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Read);
    if (!file) return FileTransfer::NotOpened;
    // From here on the old contents are gone, even if the result is Incomplete.
    contents.resize(file->size());
    return file->read_exact(contents) ? FileTransfer::Done : FileTransfer::Incomplete;
}

FileTransfer sys_save_file(std::string_view path, ByteView contents) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Replace);
    if (!file) return FileTransfer::NotOpened;
    // Incomplete stands for a failed write as well as a failed close.
    return file->write(contents) && file->close() ? FileTransfer::Done : FileTransfer::Incomplete;
}

}  // namespace kestrel
