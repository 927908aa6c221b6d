// A file of the host: a disk image, a file on a floppy, or the printer's output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "platform/dos/error.h"

namespace kestrel {

// Calls that fail leave the reason in errno.
class HostFile {
public:
    static std::optional<HostFile> open(const std::string& path, int flags);
    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&&) = delete;
    ~HostFile();

    int descriptor() const { return descriptor_; }
    uint64_t size() const;
    bool read(uint64_t offset, ByteSpan buffer) const;
    bool write(uint64_t offset, ByteView bytes);
    bool resize(uint64_t size);
    bool give_back(uint64_t offset, uint64_t size);  // makes a hole, where the host's file system can

private:
    explicit HostFile(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

// What errno means to a DOS program; `otherwise` for faults that DOS has no better name for.
DosError dos_error_from_host(DosError otherwise);

// A hidden name beside `path`, under which its successor is written.
std::string host_draft_path(const std::string& path);

}  // namespace kestrel
