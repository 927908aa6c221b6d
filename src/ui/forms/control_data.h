// The data that the kinds of control carry beside their label and rectangle.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "ui/geometry.h"

namespace kestrel {

struct FormRecord;

struct ImageData {
    int set = -1;    // -1: the set that is current when the image is drawn
    int number = 1;  // from 1
};

struct TextFieldData {
    std::string text{};
    int length = 0;
};

// A thumb whose left or top edge travels from `start` to `end`.
struct SliderData {
    Orientation orientation = Orientation::Across;
    int start = 0;
    int end = 0;
    UiRect thumb{};

    int position() const { return orientation == Orientation::Across ? thumb.left : thumb.top; }
};

// The control's rectangle is filled from the left, or from the bottom.
struct GaugeData {
    Orientation orientation = Orientation::Across;
    int divisions = 1;  // of the ruler beside a gauge that has a label
    int percent = 0;
};

struct SpinnerData {
    std::vector<std::string> items{};
    int current = 0;
    int width = 0;  // in characters
    UiRect value{};
    UiRect left_arrow{};
    UiRect right_arrow{};
};

struct TextListData {
    std::vector<std::string> lines{};
    int width = 0;  // in characters
};

struct ScrollerData {
    SliderData slider{};
    UiRect track{};
    UiRect page_back{};
    UiRect step_back{};
    UiRect step_forward{};
    UiRect page_forward{};
};

// The form must outlive the control.
struct PopupData {
    FormRecord* form = nullptr;
};

using ControlData = std::variant<std::monostate, ImageData, TextFieldData, SliderData, GaugeData, SpinnerData,
                                 TextListData, ScrollerData, PopupData>;

}  // namespace kestrel
