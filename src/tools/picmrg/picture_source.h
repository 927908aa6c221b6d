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

    struct OpenFile;
    // A frame's picture in two steps, so that the decoding can run on another thread while this one reads
    // the next frame's data: plan() reads, run() decodes. Jobs of one source must run one after another,
    // in the order planned, and each must be settled before the next is planned; except a job that stands
    // alone, a single key frame, which decodes into its own picture and may run beside any other.
    struct DecodeJob {
        OpenFile* file = nullptr;  // none for black
        std::size_t count = 0;     // of the frames in `coded` that are to be decoded
        std::vector<Bytes> coded;
        bool ok = true;
        bool alone = false;
    };
    // False, with error() set, when a file is missing.
    bool plan(const PictureScript& script, int32_t frame, DecodeJob& job);
    // The picture of a job, black when it has none or a frame was damaged: in `room`, or black itself.
    const Picture& run(DecodeJob& job, Picture& room) const;
    void settle(const DecodeJob& job) const;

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
