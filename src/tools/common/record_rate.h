// The frame rate of the record, which the assembly scripts count their frames in.
#pragma once

namespace kestrel {

// The system's frame rate, from the catalogue's system block; NTSC when there is no catalogue. The output
// of an export may have fewer frames a second.
int tool_record_rate();

}  // namespace kestrel
