// Deleting AVS files, stream by stream, and overlay stills: the catalogue forgets them, then their files go.
#pragma once

#include <string>
#include <vector>

#include "media/system_block.h"

namespace kestrel {

enum class StreamChoice { Video, Audio, Both };

// The catalogue numbers of the chosen streams of an AVS file that the catalogue holds.
std::vector<int> util_avs_streams(int file_number, StreamChoice streams);
// The optical drives on which those catalogue entries' files lie, as a mask with bit 0 for A:.
OpticalDriveMask util_optical_drives_of(const std::vector<int>& entries);
// Forgets each catalogue entry and deletes its file. False when a file remains.
bool util_forget_and_delete(const std::vector<int>& entries);

void util_delete_avs();
void util_delete_stills();

}  // namespace kestrel
