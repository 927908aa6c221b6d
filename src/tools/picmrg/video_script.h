// video.dvi as the picture tool reads it: the size and kind of the output, and the pieces in record order.
//
//     F300 R30 X256 Y240   A            300 frames at 30 a second, 256 x 240, an AVI file
//     C:\JOB\EDL004.AVI
//     REEL004.OVL
//     C:\JOB\KSTMPAUD.AVS R             the sound to merge, or " "
//
//     0: REEL005, 135 @ 1000            135 frames of REEL005.AVS from its frame 1000
//     135: SFXV002, 30 @ 0              a rendered transition
//     165: REEL006, 120 @ 2015 Z        a freeze of frame 2015
//     285: REEL999, 15 @ 0              black
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/board/picture/picture.h"

namespace kestrel {

enum class PictureOutput { Avs, Avi, Mov };

struct PicturePiece {
    int32_t record = 0;
    bool effect = false;  // SFXVnnn rather than REELnnn
    int file = 0;         // 999 is black
    int32_t length = 0;
    int32_t source = 0;
    bool freeze = false;
};

struct PictureScript {
    int32_t total = 0;
    int fps = 30;
    int width = kPictureWidth;
    int height = kPictureHeight;
    bool recompress_all = false;
    PictureOutput output = PictureOutput::Avs;
    std::string output_path;
    std::string overlay_list;
    std::string sound;  // empty when there is none
    std::vector<PicturePiece> pieces;

    // The piece that covers the frame; nothing where the script leaves a gap.
    const PicturePiece* piece_at(int32_t frame) const;
};

struct PictureScriptResult {
    std::optional<PictureScript> script;
    std::string error;
};

PictureScriptResult merge_parse_script(std::string_view text);

}  // namespace kestrel
