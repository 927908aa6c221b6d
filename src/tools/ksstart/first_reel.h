// The first job's reel: the whole built-in tape as capture would have recorded it, video and both sound
// channels, into the current directory.
#pragma once

namespace kestrel {

// False, with no file of the reel left, when a file cannot be written.
bool first_job_record_reel(int reel, int rate);

}  // namespace kestrel
