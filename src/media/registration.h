// Entering media files in the catalogue, which makes them playable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/system_block.h"

namespace kestrel {

enum class RegisterResult : int16_t {
    Registered = 0,
    BadName = -0x50,
    BadDrive = -0x52,
    NotFound = -0x53,
    BadChain = -0x54,     // too many runs, or a broken FAT chain
    NumberTaken = -0x55,  // only when a whole job is registered: the first file of a number stays
    BadSectorSize = -0x57,
    AtDiskWithEmsBuffers = -0x58,
    ExtentTableFull = -0x5A,
    BadSignature = -0x61,
    BadVersion = -0x62,
    Truncated = -0x63,
    NoFrames = -0x64,
    BadFrameHeader = -0x65,
    UnknownFormat = -0x66,
};

// Registers an AVS file or a still. The path begins with its drive: "D:\JOB\REEL007.AVS".
RegisterResult ed_fxprep_avs_file(std::string_view path);

// A few words on why a file was refused.
std::string_view register_result_text(RegisterResult result);

// Makes a new "KsFiles!" handle with this system block and no files, in place of any earlier one,
// and attaches it. With buffers_in_ems it also provides the stream buffers and fills in the
// block's fields for them. False when expanded memory runs out.
bool catalog_create(const SystemBlock& block);

struct RefusedFile {
    std::string path;
    RegisterResult result;
};

// Registers every media file in the job's directory on each usable drive.
std::vector<RefusedFile> catalog_register_job();

}  // namespace kestrel
