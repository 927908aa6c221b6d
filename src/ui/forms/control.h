// One control of a form or of a program's own table, and the factories that make the usual ones:
//
//     FormRecord form{.text = "Export", .controls = {ui_text_field("File:", name, 34).help(4),
//                                                    ui_button("Okay", 'O'), ui_button("Cancel", 'C')}};
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "ui/draw/style.h"
#include "ui/forms/control_data.h"
#include "ui/input/event.h"

namespace kestrel {

inline constexpr int kNoControl = -1;

// What a hook or a callback answers to the loop that called it.
enum class HookResult : int {
    Accept = -6,   // end the loop with the current control
    Cancel = -7,   // end the loop with kNoControl
    Handled = -8,  // drop the event
    Pass = -9,     // handle the event as usual
};

// An event hook's answer that ends the loop with `result`.
constexpr HookResult ui_hook_stop_with(int result) {
    return static_cast<HookResult>(result);
}

// Bits of ControlRecord::flags.
inline constexpr unsigned kControlEnabled = 0x0001;
inline constexpr unsigned kControlHighlight = 0x0002;  // inverted while it is under the pointer
inline constexpr unsigned kControlToggle = 0x0004;
inline constexpr unsigned kControlStatic = 0x0008;  // never greyed, and no kind handler runs
inline constexpr unsigned kControlRadio = 0x0010;
inline constexpr unsigned kControlEndsDialog = 0x0040;
inline constexpr unsigned kControlEditOnSelect = 0x0080;
inline constexpr unsigned kControlOn = 0x1000;

// Bits of ControlRecord::navigation: the arrows that lead to a neighbour.
inline constexpr unsigned kNavUp = 0x01;
inline constexpr unsigned kNavDown = 0x02;
inline constexpr unsigned kNavLeft = 0x04;
inline constexpr unsigned kNavRight = 0x08;
inline constexpr unsigned kNavColumn = kNavUp | kNavDown;
inline constexpr unsigned kNavRow = kNavLeft | kNavRight;
inline constexpr unsigned kNavAll = kNavColumn | kNavRow;
// The controls of a pop-up carry their parent's bits, shifted left by this much.
inline constexpr int kNavParentShift = 4;

// How a control without data of its own is drawn.
enum class Look {
    Button,     // label box; a mark inside while on
    BarButton,  // label box; a mark in a square at its left end while on
    Label,      // label box whose hot key is not marked
    Picture,    // round button
    Arrow,      // the four arrows point the way that the style's marks give
    ArrowWithShaft,
    ArrowWithBase,
    ArrowWithBaseAndShaft,
    Nothing,
};

struct ControlRecord;
using ControlCallback = std::function<HookResult(ControlRecord&)>;

struct ControlRecord {
    std::string label{};  // lines separated by '\n'
    HotKey hot_key{};
    int user_value = 0;  // the program's own; the help hook takes it for the help topic
    UiRect rect{};
    Look look = Look::Button;
    int style = kStyleButton;
    unsigned flags = kControlEnabled | kControlHighlight;
    unsigned navigation = kNavAll;
    int group = 0;  // radio items of one group exclude each other
    ControlData data{};
    ControlCallback callback{};  // called on activation; Accept or Cancel ends the run loop

    bool has(unsigned flag) const { return (flags & flag) != 0; }
    void set(unsigned flag, bool on = true) { flags = on ? flags | flag : flags & ~flag; }
    bool enabled() const { return has(kControlEnabled); }
    bool is_on() const { return has(kControlOn); }

    // The control's data if it is of that kind, else null.
    template <typename Data>
    Data* as() {
        return std::get_if<Data>(&data);
    }
    template <typename Data>
    const Data* as() const {
        return std::get_if<Data>(&data);
    }

    // The text of a text field.
    std::string& text() { return std::get<TextFieldData>(data).text; }
    const std::string& text() const { return std::get<TextFieldData>(data).text; }

    // Changed copies, for tables of controls.
    [[nodiscard]] ControlRecord help(int topic) const;
    [[nodiscard]] ControlRecord key(HotKey hot) const;
    [[nodiscard]] ControlRecord at(const UiRect& place) const;
    [[nodiscard]] ControlRecord styled(int new_style) const;
    [[nodiscard]] ControlRecord in_group(int new_group) const;
    [[nodiscard]] ControlRecord with(unsigned flag) const;
    [[nodiscard]] ControlRecord without(unsigned flag) const;
    [[nodiscard]] ControlRecord calls(ControlCallback handler) const;
};

using Controls = std::span<ControlRecord>;

// A push button or menu item, which ends the run loop.
ControlRecord ui_button(std::string_view label, HotKey key = {});
ControlRecord ui_check_item(std::string_view label, HotKey key = {}, bool on = false);
ControlRecord ui_radio_item(std::string_view label, HotKey key = {}, bool on = false);
ControlRecord ui_text_field(std::string_view label, std::string_view text, int length);
// An image button, which ends the run loop. `set` -1 is the set that is current when it is drawn. A label,
// if it is given one, stands at its right.
ControlRecord ui_icon(int number, HotKey key = {}, int set = -1);
// A box that is drawn and cannot be chosen.
ControlRecord ui_static_box(std::string_view label, const UiRect& rect, int style);
// A control that is not drawn. Without a rectangle it is a hot key only.
ControlRecord ui_hidden_control(HotKey key, const UiRect& rect = {-1, -1, -1, -1});
// A copy of the control with its corner at (x, y) and of that size, for a form laid out by hand.
ControlRecord ui_placed(const ControlRecord& control, int x, int y, int width, int height);

void ui_controls_set_flags(Controls controls, unsigned flags);
void ui_controls_clear_flags(Controls controls, unsigned flags);
void ui_controls_put_nav(Controls controls, unsigned navigation);
void ui_controls_put_style(Controls controls, int style);
int ui_controls_count_flags(Controls controls, unsigned flags);
// Moves the controls with all their parts.
void ui_controls_offset(Controls controls, int dx, int dy);
void ui_controls_scale(Controls controls, const UiScale& scale);

// Call it once both the control's bar and the pop-up are laid out.
void ui_control_attach_popup(ControlRecord& control, FormRecord& popup);
void ui_control_detach_popup(ControlRecord& control);

// By its kind if it has data, else by its look.
void ui_control_draw(const ControlRecord& control);
void ui_control_draw_look(const ControlRecord& control);
void ui_control_grey(const ControlRecord& control);
// Enables or disables a control on the screen.
void ui_control_toggle_enabled(ControlRecord& control);
// Flips a toggle on the screen, turning off the others of its radio group.
void ui_control_toggle(Controls controls, int index);
// Switches the highlight of the whole control on or off.
void ui_control_invert(const ControlRecord& control);

}  // namespace kestrel
