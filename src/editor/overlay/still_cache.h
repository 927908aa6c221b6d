// The three stills that lie ready in board memory, so that stepping through a title does not read it again.
#pragma once

namespace kestrel {

// The overlay slot that holds the still, after loading it in place of the one unused for longest.
// Still 0 is black; a missing one is transparent, with a caption.
int ed_still_slot(int still);

}  // namespace kestrel
