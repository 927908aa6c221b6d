// Several files saved together. All are written out before the first takes the place of its predecessor,
// so a full disk leaves every old file as it was.
#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/dos/file.h"

namespace kestrel {

class FileBatch {
public:
    void add_text(std::string_view path, std::string_view text);
    void add_bytes(std::string_view path, ByteView bytes);

    // Whether everything added so far is on the disk.
    bool is_written() const { return !failed_; }

    // Swaps the new files in, in the order they were added. A batch that is not committed changes nothing.
    bool commit();

private:
    void add(std::string_view path, FileKind kind, ByteView bytes);

    std::vector<DosFile> files_;
    bool failed_ = false;
};

}  // namespace kestrel
