/*
 * Wraps a host file descriptor in an owning object and turns errno into DOS errors. Reads and
 * writes name their own offset, so no file position is shared between calls, and both go through
 * one loop that finishes the span or fails. Failures come back as plain false or nothing, so
 * dos_error_from_host has to be asked before another call replaces errno.
 */
#include "platform/dos/host/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kestrel {
namespace {

// Repeats a pread or pwrite until the whole span is done.
template <typename Span, typename Call>
bool transfer_all(Call call, int descriptor, uint64_t offset, Span bytes) {
    while (!bytes.empty()) {
        const ssize_t done = call(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        // A signal that interrupts the call before any byte moves is no failure, so the same range
        // is tried again.
        if (done < 0 && errno == EINTR) continue;
        // Zero bytes, as at the end of the file, sets no errno, so a reason is supplied for the
        // caller.
        if (done == 0) errno = EIO;
        if (done <= 0) return false;
        bytes = bytes.subspan(done);
        offset += done;
    }
    return true;
}

}  // namespace

std::optional<HostFile> HostFile::open(const std::string& path, int flags) {
    constexpr mode_t kReadAndWrite = 0666;
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, kReadAndWrite);
    if (descriptor < 0) return std::nullopt;
    return HostFile(descriptor);
}

// The moved-from object keeps -1, which its destructor skips, so the descriptor is closed once.
HostFile::HostFile(HostFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

HostFile::~HostFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

uint64_t HostFile::size() const {
    struct stat status {};
    // A failed query also gives 0, so the result alone does not tell it from an empty file.
    return fstat(descriptor_, &status) == 0 ? status.st_size : 0;
}

bool HostFile::read(uint64_t offset, ByteSpan buffer) const {
    return transfer_all(pread, descriptor_, offset, buffer);
}

bool HostFile::write(uint64_t offset, ByteView bytes) {
    return transfer_all(pwrite, descriptor_, offset, bytes);
}

bool HostFile::resize(uint64_t size) {
    return ftruncate(descriptor_, static_cast<off_t>(size)) == 0;
}

bool HostFile::give_back(uint64_t offset, uint64_t size) {
    return fallocate(descriptor_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                     static_cast<off_t>(size)) == 0;
}

DosError dos_error_from_host(DosError otherwise) {
    switch (errno) {
        case ENOENT: return DosError::FileNotFound;
        case ENOTDIR: return DosError::PathNotFound;
        case EEXIST: return DosError::AlreadyExists;
        case ENOTEMPTY: return DosError::DirectoryNotEmpty;
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return DosError::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ELOOP: return DosError::AccessDenied;
        default: return otherwise;
    }
}

std::string host_draft_path(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    // "/d/A.IMG" becomes "/d/.A.IMG.part".
    const size_t name = path.rfind('/') + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".part";
}

}  // namespace kestrel
