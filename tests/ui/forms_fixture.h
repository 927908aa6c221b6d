// A test workstation with the toolkit started on its desktop, and input fed step by step.
#pragma once

#include <gtest/gtest.h>

#include "support/test_workstation.h"
#include "ui/input_steps.h"
#include "ui/ui.h"

namespace kestrel {

class ToolkitTest : public testing::Test {
protected:
    ToolkitTest() {
        ui_graphics_start({});
        ui_load_look();
        ui_open_desktop("Gallery");
        ui_input_start();
    }
    ~ToolkitTest() override {
        ui_input_stop();
        ui_screen_close();
    }

    TestWorkstation workstation{SupportFiles::Installed};
    InputSteps steps{workstation};
};

}  // namespace kestrel
