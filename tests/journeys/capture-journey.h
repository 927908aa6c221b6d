// How the capture journeys begin: capture started in a fresh job, at its panel, or with a run paused.
#pragma once

#include <gtest/gtest.h>

#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {

inline testing::AssertionResult open_capture(Journey& journey) {
    make_test_job();
    if (!journey.start("kinload 1 ks5")) return testing::AssertionFailure() << "capture did not start";
    return journey.run("see \"Capture Control\"\n");
}

// The deck plays and Begin leaves the run paused, ready for F2.
inline testing::AssertionResult open_paused_capture(Journey& journey) {
    const testing::AssertionResult opened = open_capture(journey);
    if (!opened) return opened;
    return journey.run("deck play\nkey b\nsee \"Paused\"\n");
}

}  // namespace kestrel
