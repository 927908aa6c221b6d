/*
 * Backs an open DOS file with a file in a host folder. Transfers pass the fault gates first and
 * then go to the host, whose failures are turned into DOS errors. For a replacement the object
 * works on a draft beside the real name: commit() renames the draft over the old file, and
 * destruction without a commit deletes it.
 */
#include "platform/dos/host/folder_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "platform/dos/failure.h"
#include "platform/dos/host/fault_gate.h"
#include "platform/dos/host/host_file.h"
#include "platform/dos/stamp.h"

namespace kestrel {
namespace {

class FolderFile final : public StoredFile {
public:
    FolderFile(char drive, HostFile file, std::string path, std::string replaces)
        : drive_(drive),
          file_(std::move(file)),
          size_(std::min<uint64_t>(file_.size(), UINT32_MAX)),
          path_(std::move(path)),
          replaces_(std::move(replaces)) {}

    ~FolderFile() override {
        // A name left in replaces_ means that the draft was not committed.
        if (!replaces_.empty()) std::remove(path_.c_str());
    }

    uint32_t size() const override { return size_; }

    bool read(uint32_t position, ByteSpan buffer) override {
        return (fault_gate_read() && file_.read(position, buffer)) || dos_fail(DosError::ReadFault, drive_);
    }

    bool write(uint32_t position, ByteView bytes) override {
        const uint32_t end = position + bytes.size();
        // Growth must be asked about before fault_gate_write lowers the count. With one healthy
        // write left, a growing write still sees 1 and passes; asked afterwards, it would see 0
        // and be refused.
        if (end > size_ && !fault_gate_growth()) return dos_fail(DosError::DiskFull);
        // One call counts as one sector, whatever its length.
        if (fault_gate_write(1) == 0) return dos_fail(DosError::WriteFault, drive_);
        if (!file_.write(position, bytes)) return host_failure();
        size_ = std::max(size_, end);
        return true;
    }

    bool shorten(uint32_t size) override {
        if (!file_.resize(size)) return host_failure();
        size_ = size;
        return true;
    }

    bool record(DosStamp stamp) override {
        set_host_stamp(path_, stamp);  // refused for another user's file, which is written all the same
        return true;
    }

    bool commit(DosStamp stamp) override {
        // The stamp is set by path, so it has to come before the rename takes the draft's name
        // away.
        record(stamp);
        if (fault_gate_write(1) == 0) return dos_fail(DosError::WriteFault, drive_);
        if (std::rename(path_.c_str(), replaces_.c_str()) != 0) return host_failure();
        // Tells the destructor that there is no draft left to delete. After a failed rename the
        // name stays, and the draft goes with the object.
        replaces_.clear();
        return true;
    }

private:
    bool host_failure() const { return dos_fail(dos_error_from_host(DosError::WriteFault), drive_); }

    char drive_;
    // Must stay ahead of size_, which the constructor initialises from it.
    HostFile file_;
    uint32_t size_;
    std::string path_;
    std::string replaces_;
};

int open_flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return O_RDONLY;
        case OpenMode::Update: return O_RDWR;
        case OpenMode::Append: return O_RDWR | O_CREAT;
        // Create and Replace both start empty; for Replace this empties a leftover draft, not the
        // file to be replaced.
        default: return O_RDWR | O_CREAT | O_TRUNC;
    }
}

}  // namespace

std::unique_ptr<StoredFile> open_folder_file(char drive, const std::string& host_path, OpenMode mode) {
    const bool replacing = mode == OpenMode::Replace;
    const std::string path = replacing ? host_draft_path(host_path) : host_path;
    // O_NONBLOCK keeps the open from hanging should the name turn out to be a pipe.
    std::optional<HostFile> file = HostFile::open(path, open_flags(mode) | O_NOFOLLOW | O_NONBLOCK);
    if (!file) {
        dos_fail(dos_error_from_host(DosError::NotReady), drive);
        return nullptr;
    }
    return std::make_unique<FolderFile>(drive, std::move(*file), path, replacing ? host_path : "");
}

bool set_host_stamp(const std::string& host_path, DosStamp stamp) {
    std::tm calendar = calendar_from_stamp(stamp);
    // The access time is left alone. mktime reads the calendar as local time, which matches the
    // localtime_r used when a folder is listed.
    const timespec access_and_change[] = {{0, UTIME_OMIT}, {std::mktime(&calendar), 0}};
    return utimensat(AT_FDCWD, host_path.c_str(), access_and_change, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace kestrel
