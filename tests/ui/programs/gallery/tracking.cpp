/*
 * Tries out the calls that follow the mouse and reports the resulting coordinates on the status
 * line. The tracking functions share one fixed area: a TrackingArea frames it and shows a prompt,
 * the toolkit call runs inside that block, and the result is kept outside it. The frame is
 * therefore gone before the result replaces the prompt. The drag and window functions put up a
 * form or a window of their own instead.
 */
#include <string>

#include "base/text.h"
#include "ui/input/tracking.h"
#include "ui/programs/gallery/gallery.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr UiRect kArea{80, 80, 559, 399};

std::string rect_text(const UiRect& r) {
    return format_text("%d %d %d %d", r.left, r.top, r.right, r.bottom);
}

// A framed area to track in, taken away again at the end of the block.
class TrackingArea {
public:
    // The screen is saved before the body draws over it. The outer rectangle is saved rather than
    // kArea itself, so that what the box style adds around the area is covered as well.
    TrackingArea() : saved_(ui_style_outer_rect(kArea, kStyleBox)) {
        ui_draw_label_box(kArea, "", kStyleBox);
        gallery_status("Press in the area; Esc cancels");
    }

private:
    SavedArea saved_;
};

}  // namespace

void gallery_track_point() {
    // Declared outside the block so that it outlives the framed area; it stays empty if the user
    // cancels.
    std::optional<UiPoint> point;
    {
        const TrackingArea area;
        point = ui_wait_point(kArea);
    }
    gallery_status(point ? format_text("Point: %d %d", point->x, point->y) : std::string("Point: cancelled"));
}

void gallery_track_line() {
    std::optional<TrackedLine> line;
    {
        const TrackingArea area;
        line = ui_track_line(kArea);
    }
    gallery_status(line ? format_text("Line: %d %d %d %d", line->from.x, line->from.y, line->to.x, line->to.y)
                        : std::string("Line: cancelled"));
}

void gallery_track_rect() {
    std::optional<UiRect> rect;
    {
        const TrackingArea area;
        rect = ui_track_rect(kArea);
    }
    gallery_status(rect ? "Rectangle: " + rect_text(*rect) : std::string("Rectangle: cancelled"));
}

void gallery_track_oval() {
    std::optional<UiRect> oval;
    {
        const TrackingArea area;
        oval = ui_track_oval(kArea);
    }
    gallery_status(oval ? "Oval: " + rect_text(*oval) : std::string("Oval: cancelled"));
}

void gallery_drag_outline() {
    FormRecord form{.text = "Drag me", .controls = {ui_button("Okay", 'O')}};
    ui_form_build_message(form);
    const ShownForm shown(form);
    gallery_status("Press on the form and drag it; release to drop");
    // Puts the pointer on the middle of the form, so a press without further movement lands on it.
    // The drag begins only once the button is down.
    ui_pointer_move(form.rect.centre());
    ui_wait_mouse_press();
    ui_form_drag_move(form);
    // Read after the drag, so it tells where the form was dropped.
    gallery_status("Drag outline: " + rect_text(ui_form_outer_rect(form)));
}

void gallery_size_box() {
    UiRect sized;
    {
        const TrackingArea area;
        // Replaces the prompt that TrackingArea has just written, so it must come after it.
        gallery_status("Drag the corner box; press outside it to finish");
        // Starts from a box 160 wide and 120 high inside kArea. The result is a plain rectangle,
        // so there is no cancelled case to report.
        sized = ui_drag_size_box({200, 160, 359, 279}, kArea, SizeCorner::BottomRight, 40, 30);
    }
    gallery_status("Size box: " + rect_text(sized));
}

void gallery_window() {
    const int window = ui_window_create("Console", nullptr, 320, 200);
    // Without a window there is nothing to show or destroy, so the function reports that and ends
    // here.
    if (window == kNoWindow) {
        gallery_status("Window: none");
        return;
    }
    ui_window_show(window, 160, 120);
    ui_window_write("Text written into a window\nwraps and scrolls.\nName: ");
    std::string line;
    // The answer is typed after the "Name: " prompt and goes into a string of this function, so it
    // can still be reported once the window is destroyed.
    ui_window_read_line(line, 20);
    ui_window_hide(window);
    ui_window_destroy(window);
    gallery_status("Window: " + line);
}

}  // namespace kestrel
