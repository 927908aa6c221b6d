// audio.dvi as the sound tool reads it: the output, one mix file and one list of pieces for each channel.
//
//     S2 F300 W16,88200 R30 P4          stereo, 300 frames, a WAV file of 16-bit samples at 88200 bytes a
//     second C:\JOB\EDL004.WAV AUD1004.MIX AUD2004.MIX
//
//     CHANNEL 1: V100
//     0: AUDL005, 300 @ 100             at record 0, 300 frames of AUDL005.AVS from its frame 100
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

enum class SoundOutput { Reels, Wav, MovieSound };

struct SoundPiece {
    int32_t record = 0;
    char side = 'M';  // 'L', 'R' or 'M'
    int file = 0;     // 999 is silence
    int32_t length = 0;
    int32_t source = 0;
};

struct SoundChannel {
    int track = 0;
    std::string mix_file;
    std::vector<SoundPiece> pieces;
};

struct SoundScript {
    bool mono = false;
    int32_t total = 0;
    SoundOutput output = SoundOutput::Reels;
    int bits = 16;
    int32_t bytes_per_second = 0;
    int fps = 30;
    std::vector<std::string> outputs;
    std::vector<SoundChannel> channels;
};

struct SoundScriptResult {
    std::optional<SoundScript> script;
    std::string error;  // what is wrong, for the result file
};

SoundScriptResult bake_parse_script(std::string_view text);

}  // namespace kestrel
