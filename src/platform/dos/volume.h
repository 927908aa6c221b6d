// What the file calls need of a drive, be it a FAT16 image or a host folder. A call that fails has set
// the last error.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/fat/records.h"
#include "platform/dos/file.h"

namespace kestrel {

// The names that lead from the root to a file or directory. Empty is the root, which only list() takes.
using NamePath = std::span<const FatName>;

inline NamePath parent_of(NamePath path) {
    return path.first(path.size() - 1);
}

// An open file, unbuffered. Reads lie inside the file, and writes start inside it or at its end.
class StoredFile {
public:
    virtual ~StoredFile() = default;
    virtual uint32_t size() const = 0;
    virtual bool read(uint32_t position, ByteSpan buffer) = 0;
    virtual bool write(uint32_t position, ByteView bytes) = 0;
    virtual bool shorten(uint32_t size) = 0;
    // Brings the directory up to date with what was written.
    virtual bool record(DosStamp stamp) = 0;
    // For a file opened as OpenMode::Replace: takes the old file's place.
    virtual bool commit(DosStamp stamp) = 0;
};

struct ListedFile {
    FatName name;
    uint32_t size = 0;
    DosStamp stamp = 0;
    bool is_directory = false;
};

enum class ExistingTarget { Refuse, Replace };

class Volume {
public:
    virtual ~Volume() = default;
    virtual std::unique_ptr<StoredFile> open(NamePath path, OpenMode mode) = 0;
    virtual std::optional<std::vector<ListedFile>> list(NamePath directory) = 0;
    virtual bool make_directory(NamePath path) = 0;
    virtual bool remove_directory(NamePath path) = 0;
    virtual bool remove(NamePath path) = 0;
    virtual bool rename(NamePath from, NamePath to, ExistingTarget existing) = 0;
    virtual bool set_stamp(NamePath path, DosStamp stamp) = 0;
    virtual uint64_t free_bytes() = 0;
};

}  // namespace kestrel
