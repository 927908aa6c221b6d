// The two scripts that an assembly leaves for the tools that do the work: video.dvi for the pictures,
// audio.dvi for the sound. Each names its output file and then, in record order, the stretch of each source:
//
//     F300 R30 X256 Y240   A                 0: REEL005, 135 @ 1000
//     C:\JOB\EDL004.AVI                      135: SFXV002, 30 @ 0
//     REEL004.OVL                            165: REEL006, 120 @ 2015
//     C:\JOB\KSTMPAUD.AVS R                  285: REEL999, 15 @ 0
#pragma once

#include <cstdint>
#include <string>

#include "edl/store/chains.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

constexpr std::string_view kVideoScriptFile = "video.dvi";
constexpr std::string_view kAudioScriptFile = "audio.dvi";

// The export kinds as the video script's header and the settings name them.
enum class ExportKind { Avs = 0, AviHardDrive = 1, AviCdRom = 3, Mov = 4, Wav = 5 };

enum class ScriptResult { Written = 1, NotCreated = -1, Faulty = -2 };

struct VideoScriptSettings {
    int edl_number = 0;
    int32_t total = 0;
    int fps = 30;
    int x = kPictureWidth;
    int y = kPictureHeight;
    bool recompress_all = false;
    ExportKind kind = ExportKind::Avs;
    std::string output;
    std::string audio = " ";  // the sound to merge in, " " for none
};

struct AudioScriptSettings {
    int edl_number = 0;
    int32_t total = 0;
    bool mono = false;
    bool unmixed = false;
    int32_t bytes_per_second = 0;  // 0 for an assembly for editing
    int fps = 30;
    int p = 1;
    int mode = 0;        // sample bits of a movie or WAV file, + 128 when pictures are made too; 0 for AVS
    bool movie = false;  // the header names sample bits, for a movie or WAV file
    std::string outputs;
};

struct Script {
    std::string text;
    ScriptResult result = ScriptResult::Written;  // Faulty: an effect file is missing, or a track has a gap
};

Script asm_video_script(const EdlChains& edl, const VideoScriptSettings& settings);
Script asm_audio_script(const EdlChains& edl, const AudioScriptSettings& settings);

// Writes the script into the job directory. A faulty video script is still written; a faulty audio one is
// not.
ScriptResult asm_write_video_list(const EdlChains& edl, const VideoScriptSettings& settings);
ScriptResult asm_write_audio_list(const EdlChains& edl, const AudioScriptSettings& settings);

// The length of the programme: the last record out of any track or of the overlay list.
int32_t asm_total_length(const EdlChains& edl, int edl_number);

}  // namespace kestrel
