// FRAMEOUT: writes the exported still (still 0 of the job), or every frame of a reel, as Targa or JPEG
// pictures, and copies each into the studio's exports folder. Then it starts the program that follows:
//
//     FRAMEOUT C:\JOB\HARBOUR.TGA t32 ks1 2
//     FRAMEOUT ANIM.JPG /a7 j9 ks1 2        ANIM0000.JPG, ANIM0001.JPG, ... from reel 7
//
// The format words are "t16", "t32" and "j9"; the DVI words ("9", "16", "c9", "AVS") are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"
#include "platform/machine/program.h"

namespace kestrel {

enum class PictureFormat { Targa16, Targa32, Jpeg };

// Nothing for a word that names a format that is not written.
std::optional<PictureFormat> frameout_format(std::string_view word);

// 256 x 240, top row first.
Bytes frameout_encode(const Picture& picture, PictureFormat format);

struct ExportResult {
    int written = 0;
    std::string error;  // empty when every picture was written
};

// The picture of one frame of a sequence of `frames`, beside `path`: "ANIM0007.JPG" beside "ANIM.JPG". The
// frame number has four digits, or as many as the last frame needs, and the name keeps what letters fit.
std::string frameout_frame_path(const std::string& path, uint32_t frame, uint32_t frames);

// `file` is taken in the current directory unless it names one; without an extension it gets the format's.
ExportResult frameout_export(std::string_view file, PictureFormat format, std::optional<int> reel);

int frameout_main(const Arguments& arguments);

}  // namespace kestrel
