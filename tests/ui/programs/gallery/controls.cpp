/*
 * Puts samples of the control kinds on one form, lets the user work them, and reports their final
 * state on the status line. kinds() builds the single controls, and gallery_controls() appends the
 * parts of a scroll bar and runs the form until Okay or a dismissal. The values are then read back
 * out of the form by position, so the Part names, the list in kinds() and the report have to stay
 * in step.
 */
#include <string>
#include <vector>

#include "base/text.h"
#include "ui/programs/gallery/gallery.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Positions in the form's control list, in the order kinds() returns them. Bar is 13, one past
// Okay, and marks where the first part of the scroll bar lands; a control added to kinds() needs
// its name here at the same place.
enum Part {
    Slider,
    Gauge,
    Spinner,
    List,
    Scroller,
    Picture,
    Up,
    Down,
    Left,
    Right,
    Disabled,
    Static,
    Okay,
    Bar
};

// Moves a control by the distance from its present corner, so it works wherever the setup call
// left it: one with its left at 10, placed at 252, shifts by 242.
ControlRecord placed(ControlRecord control, int x, int y) {
    ui_controls_offset({&control, 1}, x - control.rect.left, y - control.rect.top);
    return control;
}

// Without kControlEndsDialog, pressing an arrow does not close the form.
ControlRecord arrow(int style, int x, int y) {
    ControlRecord control =
        ui_button("").at(UiRect::sized({x, y}, 20, 20)).styled(style).without(kControlEndsDialog);
    control.look = Look::ArrowWithShaft;
    return control;
}

// A slider's thumb a little wider than the track is high, as a volume or picture control has.
constexpr int kSliderThumb = 16;

std::vector<ControlRecord> kinds() {
    ControlRecord slider;
    ui_slider_setup(slider, {24, 48, 223, 61}, Orientation::Across, kSliderThumb);
    ControlRecord gauge = ui_button("50:0:100").without(kControlEndsDialog);
    ui_gauge_setup(gauge, {24, 88, 223, 101}, Orientation::Across, 4);
    // The form is not on screen yet, so only the value is set and nothing is drawn.
    ui_gauge_set_percent(gauge, 30, Redraw::No);
    ControlRecord spinner;
    ui_spinner_init(spinner, {"NTSC", "PAL", "SECAM"}, 6);
    ControlRecord list;
    ui_textlist_init(list, {"Reel one", "Reel two", "Reel three"}, 12);
    ControlRecord scroller;
    ui_scroller_init(scroller, Orientation::Across, kDefaultLength, 200);
    ControlRecord picture =
        ui_check_item("Lock", 'K').at(UiRect::sized({24, 190}, 56, 24)).styled(kStyleButton);
    picture.look = Look::Picture;
    ControlRecord disabled =
        ui_button("Disabled", 'D').at(UiRect::sized({244, 190}, 88, 24)).without(kControlEnabled);
    return {slider,
            gauge,
            placed(spinner, 252, 44),
            placed(list, 252, 84),
            placed(scroller, 24, 140),
            picture,
            arrow(kStyleStepUp, 104, 192),
            arrow(kStyleStepDown, 128, 192),
            arrow(kStyleStepLeft, 152, 192),
            arrow(kStyleStepRight, 176, 192),
            disabled,
            ui_static_box("Static", UiRect::sized({344, 190}, 72, 24), kStyleButton),
            ui_button("Okay", 'O').at(UiRect::sized({184, 236}, 72, 24))};
}

}  // namespace

void gallery_controls() {
    std::vector<ControlRecord> controls = kinds();
    std::vector<ControlRecord> bar(ScrollBarPartCount);
    ui_scrollbar_build(bar, Orientation::Down, kDefaultLength, 180);
    // The parts are shifted as one group, which keeps their places relative to each other.
    ui_controls_offset(bar, 424, 40);
    // Must go after everything from kinds(), since Bar counts on the parts starting there.
    controls.insert(controls.end(), bar.begin(), bar.end());
    FormRecord form{.text = "Controls",
                    .rect = {0, 0, 463, 279},
                    .controls = std::move(controls),
                    .text_items = {{24, 40, "Slider"}, {24, 132, "Scroller"}, {252, 36, "Spinner"}},
                    .lines = {{{16, 226}, {447, 226}}}};
    const ShownForm shown(form);
    int chosen = kNoControl;
    // Another control may end the dialog too; the same form is then run again with its values
    // kept. Only Okay or a dismissal leaves the loop.
    do {
        chosen = ui_form_run_dialog(form);
    } while (chosen != kNoControl && chosen != Okay);
    // The pointer is used without a test, which holds as long as position Spinner is the control
    // set up by ui_spinner_init. The same goes for List and its text data below.
    const auto& spinner = *form.controls[Spinner].as<SpinnerData>();
    // The bar's value is read from its thumb; the part numbers count from one, hence the minus one
    // after Bar. The list reports its last line, "Reel three" as built.
    gallery_status(format_text("Controls: slider %d, gauge %d, %s, %s, scroller %d, bar %d, lock %s",
                               ui_slider_percent(form.controls[Slider]),
                               ui_gauge_percent(form.controls[Gauge]),
                               spinner.items[static_cast<std::size_t>(spinner.current)].c_str(),
                               form.controls[List].as<TextListData>()->lines.back().c_str(),
                               ui_slider_percent(form.controls[Scroller]),
                               ui_slider_percent(form.controls[static_cast<int>(Bar) + ScrollBarThumb - 1]),
                               form.controls[Picture].is_on() ? "on" : "off"));
}

}  // namespace kestrel
