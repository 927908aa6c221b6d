// What a press on the video picture means. Nothing here moves or draws anything; the pointer's way onto the
// picture and back is dialogs/monitor_crossing.h.
#pragma once

#include "ui/geometry.h"

namespace kestrel {

enum class VideoPress { Nothing, JogSource, JogEdl, OpenSourceList, TrimOutgoing, TrimIncoming };

// Presses on the two halves of the video picture, in trim mode or not.
VideoPress ed_video_press(UiPoint video, bool left_button, bool trimming);

}  // namespace kestrel
