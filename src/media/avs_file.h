// Reading and writing whole AVS files through DOS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/avs_format.h"
#include "platform/dos/file.h"

#include "base/bytes.h"

namespace kestrel {

class AvsReader {
public:
    // Nothing when the file is missing, is not of this kind, or is shorter than its header says.
    static std::optional<AvsReader> open(std::string_view path, AvsKind kind);

    const AvsFormat& format() const { return header_.format; }
    uint32_t frame_count() const { return header_.frame_count; }

    // The frame's data without its header. False past the end, and for a damaged frame.
    [[nodiscard]] bool read_frame(uint32_t frame, Bytes& data);

    // The nearest frame at or before this one that decodes on its own.
    uint32_t key_frame_at_or_before(uint32_t frame);

private:
    AvsReader(DosFile file, const AvsFileHeader& header) : file_(std::move(file)), header_(header) {}
    std::optional<FrameDirectoryEntry> directory_entry(uint32_t frame);

    DosFile file_;
    AvsFileHeader header_;
    std::vector<FrameDirectoryEntry> directory_piece_;  // the piece that was needed last
    uint32_t piece_first_frame_ = 0;
};

enum class AvsWriteResult { Written, TemplateMissing, TemplateShort, CannotCreate, WriteFailed };

// Makes a file that holds only the template, video.hdr or audio.hdr of the program directory.
AvsWriteResult avs_create_from_template(std::string_view path, AvsKind kind);

// The file appears, in place of any earlier one, only when finish() succeeds.
class AvsWriter {
public:
    AvsWriteResult create(std::string_view path, const AvsFormat& format);

    // One compressed picture, or one block of sound. A picture may carry the sound of its frame as a second
    // part.
    [[nodiscard]] bool append(ByteView data, ByteView sound = {});

    // Writes the frame directory and the header, and closes the file.
    [[nodiscard]] bool finish();

    // Writes all that finish() does, but leaves the earlier file in place. To replace several files together,
    // complete them all and then finish them all.
    [[nodiscard]] bool complete();

    uint32_t frame_count() const { return static_cast<uint32_t>(directory_.size()); }

private:
    std::optional<DosFile> file_;
    AvsFormat format_;
    std::vector<FrameDirectoryEntry> directory_;
    uint32_t position_ = 0;
    bool completed_ = false;
};

}  // namespace kestrel
