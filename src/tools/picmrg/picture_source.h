// The pictures of the reels and effect files that a script names, decoded in the board's own way.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "media/avs_file.h"
#include "platform/board/picture/picture.h"
#include "tools/picmrg/video_script.h"

namespace kestrel {

class PictureSource {
public:
    // The picture of the script's frame; black where the script has black or a gap. Nothing when the file is
    // missing, with `error` saying which.
    const Picture* frame(const PictureScript& script, int32_t frame);
    const std::string& error() const { return error_; }
    // The frame's stored bytes when it is a key frame of a file compressed with this resolution code, so that
    // it can be copied as it is; nothing otherwise.
    std::optional<ByteView> stored_key_frame(const PictureScript& script, int32_t frame,
                                             uint16_t resolution_code);
    // How many pictures were taken from a file.
    int32_t decoded() const { return decoded_; }

private:
    struct OpenFile {
        AvsReader reader;
        Picture picture;
        std::optional<uint32_t> at;  // the frame that `picture` holds
    };

    OpenFile* open(const PicturePiece& piece);
    // The file and frame that the script's frame shows; nothing for black.
    std::optional<std::pair<OpenFile*, uint32_t>> source_of(const PictureScript& script, int32_t frame);
    bool decode(OpenFile& file, uint32_t frame);

    std::map<std::string, std::unique_ptr<OpenFile>> files_;
    Picture black_;
    Bytes data_;
    std::string error_;
    int32_t decoded_ = 0;
};

}  // namespace kestrel
