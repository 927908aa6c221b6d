/*
 * Writes and flushes each new file as it is added, and leaves the closing of them all to commit.
 */
#include "job/file_batch.h"

#include <utility>

namespace kestrel {

void FileBatch::add_text(std::string_view path, std::string_view text) {
    add(path, FileKind::Text, text_bytes(text));
}

void FileBatch::add_bytes(std::string_view path, ByteView bytes) {
    add(path, FileKind::Binary, bytes);
}

void FileBatch::add(std::string_view path, FileKind kind, ByteView bytes) {
    if (failed_) return;
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Replace, kind);
    failed_ = !file || !file->write(bytes) || !file->flush();
    if (!failed_) files_.push_back(std::move(*file));
}

bool FileBatch::commit() {
    // After a close fails, the files behind it are not closed here but dropped by clear; those
    // before it are already in place.
    for (DosFile& file : files_) failed_ = failed_ || !file.close();
    files_.clear();
    return !failed_;
}

}  // namespace kestrel
