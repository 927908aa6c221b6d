/*
 * Edits the three positions and two travel lengths of an overlay in a dialog, with the still shown
 * on the video monitor as it moves. PlacementDialog works on its own copy of the event, which
 * ed_overlay_edit_travel writes back only after Okay. The place buttons hand control to
 * follow_pointer, the fields over the arrows to tc_edit_ssff, and both redraw what they changed.
 * Pictures are put together in a work buffer and copied to display buffer 0, so that buffer has to
 * be the one shown before the dialog starts.
 */
#include "editor/overlay/placement.h"

#include "base/text.h"
#include "base/timecode.h"
#include "dialogs/entries.h"
#include "editor/overlay/still_cache.h"
#include "editor/overlay/stills.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/screen/help_topics.h"
#include "editor/screen/styles.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "ui/forms/named_controls.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

enum class PlacementControl { Start, Home, End, InTravel, OutTravel, Cancel, Okay, Count };

// As far as the still can go and keep a pixel on the picture.
constexpr Rect kOffsetLimits{1 - kPictureWidth, 1 - kPictureHeight, kPictureWidth - 1, kPictureHeight - 1};
constexpr int kWorkBuffer = 2;
constexpr int kPositionColumns = 12;

// The form lies low, so that it leaves the picture free on a single monitor.
constexpr int kFormTop = 300;
constexpr UiRect kFormRect{0, 0, 439, 149};
constexpr int kPlaceRow = 58;

ControlRecord place_button(std::string_view label, char hot_key, int left, int top = kPlaceRow) {
    return ui_button(label, hot_key).at(UiRect::sized({left, top}, 72, 20)).help(kHelpEffects);
}

// An invisible control that only makes the place clickable; draw_lengths() writes the value into
// the same rectangle. The field at 120 is 48 wide, so its middle is 144, halfway between the Start
// button's end at 104 and the Home button at 184.
ControlRecord travel_field(int left) {
    return ui_hidden_control({}, UiRect::sized({left, kPlaceRow - 14}, 48, 16))
        .with(kControlHighlight)
        .help(kHelpEffects);
}

FormRecord placement_form() {
    using enum PlacementControl;
    return {
        .text = "Set Travel Durations & Positions",
        .rect = kFormRect,
        .controls = ui_controls_by_name<PlacementControl>({{Start, place_button("Start", 'S', 32)},
                                                           {Home, place_button("Home", 'H', 184)},
                                                           {End, place_button("End ", 'E', 336)},
                                                           {InTravel, travel_field(120)},
                                                           {OutTravel, travel_field(272)},
                                                           {Cancel, place_button("Cancel", 'C', 136, 116)},
                                                           {Okay, place_button("Okay", 'O', 232, 116)}})};
}

// Brings a position back to the nearest one that still shows part of the picture.
OverlayPosition limited(int x, int y) {
    const Point offset = kOffsetLimits.nearest({x, y});
    return {offset.x, offset.y};
}

class PlacementDialog {
public:
    explicit PlacementDialog(const OverlayEvent& event)
        : event_(event), form_(placement_form()), shown_(form_, kCentred, kFormTop) {
        using enum PlacementControl;
        for (const PlacementControl place : {Start, Home, End}) {
            // Stored positions are brought into range before anything uses them, so Okay can
            // return a changed position even when the user moved nothing.
            position(place) = limited(position(place).x, position(place).y);
            ed_overlay_draw_position(place);
        }
        draw_arrow(Start, Home);
        draw_arrow(Home, End);
        draw_lengths();
        show_still(event_.home);
    }

    std::optional<OverlayEvent> run() {
        for (;;) {
            const int chosen = ui_form_select_dialog(form_);
            if (chosen == kNoControl) return std::nullopt;
            using enum PlacementControl;
            switch (const PlacementControl name = ui_control_name<PlacementControl>(chosen)) {
                case Cancel: return std::nullopt;
                case Okay: return event_;
                case InTravel: tc_edit_ssff(name, event_.in_travel); break;
                case OutTravel: tc_edit_ssff(name, event_.out_travel); break;
                // Start, Home and End are what is left: each is placed with the pointer.
                default: follow_pointer(name);
            }
        }
    }

private:
    OverlayPosition& position(PlacementControl place) {
        return place == PlacementControl::Start  ? event_.start
               : place == PlacementControl::Home ? event_.home
                                                 : event_.end;
    }

    const ControlRecord& control(PlacementControl name) const { return form_.controls[index_of(name)]; }

    LengthField length_field(PlacementControl field) const { return {control(field).rect, kStyleListBox}; }

    void write_centred(PlacementControl name, int rows_below_top, std::string_view text) const {
        const UiRect& button = control(name).rect;
        const UiPoint at{button.centre().x, button.top + rows_below_top};
        // Twelve blanks are drawn first, centred on the same point, so that a shorter text such as
        // "(5,5)" leaves nothing of a longer one beside it.
        const int half = gfx_text_width(std::string(kPositionColumns, ' ')) / 2;
        ui_draw_text({at.x - half, at.y}, fit_width("", kPositionColumns), form_.style);
        ui_draw_text({at.x - gfx_text_width(text) / 2, at.y}, text, form_.style);
    }

    void ed_overlay_draw_position(PlacementControl place) {
        write_centred(place, 40, format_text("(%d,%d)", position(place).x, position(place).y));
    }

    void draw_arrow(PlacementControl from, PlacementControl to) const {
        const UiRect& left = control(from).rect;
        // The arrow begins seven below the buttons' top, at 65, and so clears the length field
        // above it, which ends at 44 + 16 = 60.
        const UiRect between{left.right + 12, left.top + 7, control(to).rect.left - 12, left.bottom};
        ui_draw_arrow(between, {.direction = ArrowDirection::Right, .shaft_width = 2});
    }

    void draw_lengths() const {
        tc_draw_length(length_field(PlacementControl::InTravel), event_.in_travel);
        tc_draw_length(length_field(PlacementControl::OutTravel), event_.out_travel);
        // The hold has no field of its own: it is shown over Home and changes only through the
        // travels.
        const TimeCodeFields hold = tc_split(event_.hold, ed_frame_rate());
        write_centred(PlacementControl::Home, -6,
                      format_text("%02d:%02d:%02d", hold.minutes, hold.seconds, hold.frames));
    }

    void show_still(OverlayPosition at) const {
        const Point corner = ed_picture_corner(ed_record_display());
        // The still may cover just part of the picture, so the work buffer is blackened first;
        // otherwise the previous position would remain visible around it. The monitor gets the
        // result in one copy.
        dvi_fill_rect_rgb(kWorkBuffer, 0, 0, kPictureWidth, kPictureHeight, Rgb{});
        rtv_place_overlay(kWorkBuffer, 0, 0, ed_still_slot(event_.still), at.x, at.y);
        dvi_copy_picture(dvi_buffer_at(kWorkBuffer), dvi_buffer_at(0, corner.x, corner.y), kPictureWidth,
                         kPictureHeight);
        dvi_cmdlist_wait();
    }

    // What a travel gains, the hold loses.
    void tc_edit_ssff(PlacementControl field, int& travel) {
        const int wanted = tc_edit_length(length_field(field), travel);
        // The sum of hold and both travels stays the same. With a hold of 100 and a travel of 30,
        // asking for 50 leaves a hold of 80, and 130 leaves 0; 131 would make it -1 and is
        // refused, with both values kept.
        const int hold = event_.hold + travel - wanted;
        if (hold < 0 || hold > INT16_MAX) {
            ed_message_box(kScreenCentre, "Cannot Set Duration", "Given Value Too Large");
        } else {
            travel = wanted;
            event_.hold = hold;
        }
        // Drawn after a refusal too, so that the field shows the kept value again.
        draw_lengths();
    }

    void follow_pointer(PlacementControl place) {
        const BusyBox hint(kCentred, control(PlacementControl::Okay).rect.top - 8,
                           "Use the mouse to move the overlay.\nHit any button when finished.");
        OverlayPosition& at = position(place);
        // The pointer has no negative coordinates, so positions are shifted by the lower limits:
        // pointer 0 stands for the furthest left or top, and position 0 for kPictureWidth - 1
        // across. Setting the pointer first keeps the still from jumping at the first reading.
        ui_pointer_move({at.x - kOffsetLimits.left, at.y - kOffsetLimits.top});
        show_still(at);
        for (bool done = false; !done;) {
            const auto event = ui_event_next();
            done = event && (event->is_keyboard() || event->is_press(kStateLeftButton));
            // The pointer is read in the final round as well, so a move that comes with the ending
            // press still counts. An unchanged position costs no redraw.
            const OverlayPosition now =
                limited(ui_pointer_x() + kOffsetLimits.left, ui_pointer_y() + kOffsetLimits.top);
            if (now == at) continue;
            at = now;
            show_still(at);
            ed_overlay_draw_position(place);
        }
        ui_point_at(control(place));
    }

    // A copy, so leaving the dialog without Okay drops every change at once.
    OverlayEvent event_;
    FormRecord form_;
    ShownForm shown_;
};

}  // namespace

bool ed_overlay_edit_travel(OverlayEvent& event) {
    ed_still_cache_reset();
    // show_still() writes to buffer 0 whichever buffer was current. Copying before switching keeps
    // the picture on the monitor unchanged until the first still is drawn.
    if (dvi_current_buffer() != 0) dvi_copy_display_buffer(dvi_current_buffer(), 0);
    dvi_show_buffer(0);
    const auto edited = PlacementDialog(event).run();
    if (edited) event = *edited;
    return edited.has_value();
}

}  // namespace kestrel
