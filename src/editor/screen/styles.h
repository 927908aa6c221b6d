// The styles of the attribute file that are the editor's own.
#pragma once

namespace kestrel {

constexpr int kStyleTrimCounter = 46;
constexpr int kStyleEditorPanel = 47;
constexpr int kStyleSmallButton = 48;
constexpr int kStyleEvent = 50;
constexpr int kStyleBlackEvent = 52;
constexpr int kStyleNarrowEvents = 53;
constexpr int kStyleEmptyCounter = 54;
constexpr int kStyleTransitionIcon = 55;
// White, as the rows are on which the engine moves its position marker.
constexpr int kStyleTimeline = 56;
constexpr int kStyleReadout = 57;
constexpr int kStyleSyncCounter = 58;

}  // namespace kestrel
