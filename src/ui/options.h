// The few ways in which the programs' toolkits differ. A program hands its set to ui_graphics_start.
#pragma once

namespace kestrel {

// Where the screen under a box may be kept. Expanded memory is tried first, then the others in this order.
inline constexpr unsigned kStoreMemory = 1;
inline constexpr unsigned kStoreEms = 2;
inline constexpr unsigned kStoreDisk = 4;
inline constexpr unsigned kStoreEraseOnly = 8;
inline constexpr unsigned kStoreAny = kStoreMemory | kStoreEms | kStoreDisk | kStoreEraseOnly;

struct ToolkitOptions {
    bool reads_device_switches = true;  // false: always the VGA screen and the detected mouse
    unsigned save_under_stores = kStoreAny;
    bool draws_text_lists = true;
    bool thin_caret = false;         // the overwrite caret is one pixel high
    bool plain_field_exits = false;  // ui_field_edit tells only "done" from "cancelled"
};

inline constexpr ToolkitOptions kEditorToolkit{
    .reads_device_switches = false,
    .save_under_stores = kStoreEms | kStoreEraseOnly,
    .draws_text_lists = false,
};

inline constexpr ToolkitOptions kCaptureToolkit{
    .save_under_stores = kStoreEms | kStoreDisk | kStoreEraseOnly,
    .thin_caret = true,
    .plain_field_exits = true,
};

const ToolkitOptions& ui_options();
void ui_set_options(const ToolkitOptions& options);

}  // namespace kestrel
