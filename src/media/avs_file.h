// Reading and writing whole AVS files through DOS.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/avs_format.h"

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
    AvsFileHeader header_;
};

enum class AvsWriteResult { Written, TemplateMissing, TemplateShort, CannotCreate, WriteFailed };

// Makes a file that holds only the template, video.hdr or audio.hdr of the program directory.
// A file that could not be written whole is deleted.
AvsWriteResult avs_create_from_template(std::string_view path, AvsKind kind);

// A writer that is dropped before finish() has succeeded deletes its file.
class AvsWriter {
public:
    AvsWriteResult create(std::string_view path, const AvsFormat& format);

    // One compressed picture, or one block of sound.
    [[nodiscard]] bool append(ByteView data);

    // Writes the frame directory and the header, and closes the file.
    [[nodiscard]] bool finish();

    uint32_t frame_count() const;
};

}  // namespace kestrel
