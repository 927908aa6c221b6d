// wavslurp: makes the sound of a file brought in from elsewhere the job's audio file of that number, then
// starts the program named after "/s":
//
//     wavslurp D:\JOB\reel007.avs D:\JOB\audm007.avs /s kinload 0 ks1.exe 2
//
// The file may be an AVS sound file of any rate, or a WAV file of any of the codings that wav_reader.h
// names. Its sound is made mono at the system's rate. A file of pictures is left as the job's video file of
// that number.
#pragma once

#include <string_view>

#include "base/bytes.h"
#include "platform/machine/program.h"

namespace kestrel {

enum class SlurpResult { Converted, PicturesOnly, Unreadable, NoSound, Unsupported, CannotWrite };

std::string_view slurp_result_text(SlurpResult result);

// Writes the audio file; on success the source is removed, unless it holds pictures.
SlurpResult slurp_sound(std::string_view source, std::string_view target);

int wavslurp_main(const Arguments& arguments);

}  // namespace kestrel
