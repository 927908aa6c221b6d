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
    // How many pictures were taken from a file.
    int32_t decoded() const { return decoded_; }

private:
    struct OpenFile {
        AvsReader reader;
        Picture picture;
        std::optional<uint32_t> at;  // the frame that `picture` holds
    };

    OpenFile* open(const PicturePiece& piece);
    bool decode(OpenFile& file, uint32_t frame);

    std::map<std::string, std::unique_ptr<OpenFile>> files_;
    Picture black_;
    Bytes data_;
    std::string error_;
    int32_t decoded_ = 0;
};

}  // namespace kestrel
