// captname.in: the job's reel labels in a form that capture can index without a database.
#pragma once

namespace kestrel {

// Writes 1000 slots of 30 characters, padded with blanks, one for each file number.
bool prep_write_capture_names();

}  // namespace kestrel
