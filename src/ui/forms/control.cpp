#include "ui/forms/control.h"

#include <algorithm>

#include "platform/graphics/draw.h"
#include "ui/draw/image_set.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/shapes.h"
#include "ui/forms/form.h"
#include "ui/forms/kinds.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr unsigned kPlainFlags = kControlEnabled | kControlHighlight;

ControlRecord made(std::string_view label, HotKey key, unsigned flags, int style) {
    ControlRecord control;
    control.label = std::string(label);
    control.hot_key = key;
    control.flags = flags;
    control.style = style;
    return control;
}

void draw_arrow_look(const ControlRecord& control) {
    ui_draw_label_box(control.rect, control.label, control.style, control.hot_key.key);
    const StyleEntry& style = ui_style_entry(control.style);
    const bool shaft = control.look == Look::ArrowWithShaft || control.look == Look::ArrowWithBaseAndShaft;
    const bool base = control.look == Look::ArrowWithBase || control.look == Look::ArrowWithBaseAndShaft;
    const int smaller_side = std::min(control.rect.width(), control.rect.height());
    ui_draw_arrow(control.rect, {.direction = style.marks != 0 ? static_cast<ArrowDirection>(style.marks)
                                                               : ArrowDirection::Up,
                                 .outline_colour = kColourBlack,
                                 .fill_colour = ui_map_colour(style.pen),
                                 .base_line = base,
                                 .shaft_width = shaft ? smaller_side / 4 : 0});
}

// The square at the left end of a bar button, where its mark goes.
UiRect mark_square(const UiRect& rect) {
    return {rect.left, rect.top, rect.left + rect.height() - 1, rect.bottom};
}

void draw_mark(const ControlRecord& control) {
    if (!control.is_on()) return;
    ui_use_colors(ui_style_pen(control.style), ui_style_back(control.style));
    ui_draw_item_mark(control.look == Look::BarButton ? mark_square(control.rect) : control.rect);
}

// Shows a toggle's new state: its mark is drawn, or erased with the face's colour. A label that lies on the
// face is drawn again; one beside it is left alone.
void show_state(const ControlRecord& control) {
    if (control.style == kStyleHidden || control.data.index() != 0) return;
    if (control.look == Look::Picture) {
        (control.is_on() ? ui_picture_mark : ui_picture_unmark)(control.rect, control.label, control.style);
        return;
    }
    const UiRect mark = control.look == Look::BarButton ? mark_square(control.rect) : control.rect;
    ui_paint_rect(mark, ui_style_back(control.style));
    if ((ui_style_entry(control.style).label_place & kPlaceOutside) == 0) {
        ui_draw_box_text(control.label, control.rect, control.style, control.hot_key.key);
    }
    draw_mark(control);
}

void draw_image(const ControlRecord& control, const ImageData& image) {
    if (control.style >= 0) ui_draw_style_frame(control.rect, control.style);
    const int set = image.set == kCurrentImageSet ? ui_iss_current() : image.set;
    ui_iss_draw_from(set, image.number, control.rect.top_left());
    if (!control.enabled() && !control.has(kControlStatic)) ui_control_grey(control);
    // A label stands at the right, as a check box's does.
    if (!control.label.empty())
        ui_draw_box_text(control.label, control.rect, kStyleToggle, control.hot_key.key);
}

// The style places the label beside the field. The field's colour reaches out to its frame, over the room
// that the style leaves round the cells, where the overwrite caret is drawn.
void draw_text_field(const ControlRecord& control, const TextFieldData& field) {
    const UiRect& rect = control.rect;
    ui_draw_label_box(rect, control.label, control.style);
    ui_use_style(control.style);
    ui_fill_rect(rect.grown(ui_style_entry(control.style).face_inset), FillPattern::Back);
    const auto shown = std::min(field.text.size(), static_cast<std::size_t>(std::max(field.length, 0)));
    ui_draw_text({rect.left, rect.bottom}, std::string_view(field.text).substr(0, shown));
    if (!control.enabled() && !control.has(kControlStatic)) ui_control_grey(control);
}

void move_slider(SliderData& slider, int dx, int dy) {
    const int along = slider.orientation == Orientation::Across ? dx : dy;
    slider.start += along;
    slider.end += along;
    slider.thumb = slider.thumb.moved(dx, dy);
}

void scale_slider(SliderData& slider, const UiScale& scale) {
    const bool across = slider.orientation == Orientation::Across;
    slider.start = across ? scale.x(slider.start) : scale.y(slider.start);
    slider.end = across ? scale.x(slider.end) : scale.y(slider.end);
    slider.thumb = ui_rect_scale(slider.thumb, scale);
}

// Applies `change` to every rectangle of the control and its kind data, and `slider` to its travel.
template <typename RectChange, typename SliderChange>
void change_geometry(ControlRecord& control, RectChange change, SliderChange slider) {
    control.rect = change(control.rect);
    if (auto* data = control.as<SliderData>()) slider(*data);
    if (auto* data = control.as<SpinnerData>()) {
        data->value = change(data->value);
        data->left_arrow = change(data->left_arrow);
        data->right_arrow = change(data->right_arrow);
    }
    if (auto* data = control.as<ScrollerData>()) {
        slider(data->slider);
        for (UiRect* part :
             {&data->track, &data->page_back, &data->step_back, &data->step_forward, &data->page_forward}) {
            *part = change(*part);
        }
    }
}

}  // namespace

ControlRecord ControlRecord::help(int topic) const {
    ControlRecord copy = *this;
    copy.user_value = topic;
    return copy;
}

ControlRecord ControlRecord::key(HotKey hot) const {
    ControlRecord copy = *this;
    copy.hot_key = hot;
    return copy;
}

ControlRecord ControlRecord::at(const UiRect& place) const {
    ControlRecord copy = *this;
    ui_controls_offset({&copy, 1}, place.left - rect.left, place.top - rect.top);
    copy.rect = place;
    return copy;
}

ControlRecord ui_placed(const ControlRecord& control, int x, int y, int width, int height) {
    return control.at(UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)}, width, height));
}

ControlRecord ControlRecord::styled(int new_style) const {
    ControlRecord copy = *this;
    copy.style = new_style;
    return copy;
}

ControlRecord ControlRecord::in_group(int new_group) const {
    ControlRecord copy = *this;
    copy.group = new_group;
    return copy;
}

ControlRecord ControlRecord::with(unsigned flag) const {
    ControlRecord copy = *this;
    copy.set(flag);
    return copy;
}

ControlRecord ControlRecord::without(unsigned flag) const {
    ControlRecord copy = *this;
    copy.set(flag, false);
    return copy;
}

ControlRecord ControlRecord::calls(ControlCallback handler) const {
    ControlRecord copy = *this;
    copy.callback = std::move(handler);
    return copy;
}

ControlRecord ui_button(std::string_view label, HotKey key) {
    return made(label, key, kPlainFlags | kControlEndsDialog, kStyleButton);
}

ControlRecord ui_check_item(std::string_view label, HotKey key, bool on) {
    return made(label, key, kPlainFlags | kControlToggle | (on ? kControlOn : 0), kStyleToggle);
}

ControlRecord ui_radio_item(std::string_view label, HotKey key, bool on) {
    return ui_check_item(label, key, on).with(kControlRadio);
}

ControlRecord ui_text_field(std::string_view label, std::string_view text, int length) {
    ControlRecord control = made(label, {}, kPlainFlags | kControlEditOnSelect, kStyleTextField);
    control.data = TextFieldData{std::string(text), length};
    return control;
}

ControlRecord ui_icon(int number, HotKey key, int set) {
    ControlRecord control = made("", key, kPlainFlags | kControlEndsDialog, kStyleImageCell);
    control.data = ImageData{set, number};
    const ImageSize size = ui_iss_size(set);
    control.rect = UiRect::sized({0, 0}, size.width, size.height);
    return control;
}

ControlRecord ui_static_box(std::string_view label, const UiRect& rect, int style) {
    ControlRecord control = made(label, {}, kControlStatic, style);
    control.look = Look::Label;
    control.rect = rect;
    return control;
}

ControlRecord ui_hidden_control(HotKey key, const UiRect& rect) {
    ControlRecord control = made("", key, kControlEnabled | kControlEndsDialog, kStyleHidden);
    control.look = Look::Nothing;
    control.rect = rect;
    return control;
}

void ui_controls_set_flags(Controls controls, unsigned flags) {
    for (ControlRecord& control : controls) control.flags |= flags;
}

void ui_controls_clear_flags(Controls controls, unsigned flags) {
    for (ControlRecord& control : controls) control.flags &= ~flags;
}

void ui_controls_put_nav(Controls controls, unsigned navigation) {
    for (ControlRecord& control : controls) control.navigation = navigation;
}

void ui_controls_put_style(Controls controls, int style) {
    for (ControlRecord& control : controls) control.style = style;
}

int ui_controls_count_flags(Controls controls, unsigned flags) {
    return static_cast<int>(std::count_if(controls.begin(), controls.end(),
                                          [&](const ControlRecord& c) { return c.has(flags); }));
}

void ui_controls_offset(Controls controls, int dx, int dy) {
    for (ControlRecord& control : controls) {
        change_geometry(
            control, [&](const UiRect& r) { return r.moved(dx, dy); },
            [&](SliderData& slider) { move_slider(slider, dx, dy); });
    }
}

void ui_controls_scale(Controls controls, const UiScale& scale) {
    for (ControlRecord& control : controls) {
        change_geometry(
            control, [&](const UiRect& r) { return ui_rect_scale(r, scale); },
            [&](SliderData& slider) { scale_slider(slider, scale); });
    }
}

void ui_control_attach_popup(ControlRecord& control, FormRecord& popup) {
    control.data = PopupData{&popup};
    for (ControlRecord& item : popup.controls)
        item.navigation |= (control.navigation & kNavAll) << kNavParentShift;
}

void ui_control_detach_popup(ControlRecord& control) {
    if (const auto* popup = control.as<PopupData>(); popup && popup->form) {
        for (ControlRecord& item : popup->form->controls) item.navigation &= kNavAll;
    }
    control.data = std::monostate{};
}

void ui_control_draw(const ControlRecord& control) {
    if (control.style == kStyleHidden) return;
    if (const auto* image = control.as<ImageData>()) return draw_image(control, *image);
    if (const auto* field = control.as<TextFieldData>()) return draw_text_field(control, *field);
    if (control.as<SliderData>()) return ui_slider_draw(control);
    if (control.as<GaugeData>()) return ui_gauge_draw(control);
    if (control.as<SpinnerData>()) return ui_spinner_draw(control);
    if (control.as<TextListData>()) return ui_textlist_draw(control);
    if (control.as<ScrollerData>()) return ui_scroller_draw(control);
    ui_control_draw_look(control);
}

void ui_control_draw_look(const ControlRecord& control) {
    switch (control.look) {
        case Look::Nothing: return;
        case Look::Picture:
            ui_draw_picture(control.rect, control.label, control.style, control.is_on());
            return;
        case Look::Label: ui_draw_label_box(control.rect, control.label, control.style); return;
        case Look::Arrow:
        case Look::ArrowWithShaft:
        case Look::ArrowWithBase:
        case Look::ArrowWithBaseAndShaft: draw_arrow_look(control); return;
        case Look::Button:
        case Look::BarButton:
            ui_draw_label_box(control.rect, control.label, control.style, control.hot_key.key);
            draw_mark(control);
            break;
    }
    if (!control.enabled() && !control.has(kControlStatic)) ui_control_grey(control);
}

// A picture fades: every other pixel takes the face's colour. A label's letters, its hot-key line and its
// mark turn a grey that still reads on the face.
void ui_control_grey(const ControlRecord& control) {
    if (!control.as<ImageData>()) {
        ui_grey_area(control.rect, ui_style_pen(control.style), ui_style_back(control.style));
        return;
    }
    const SavedPort saved;
    gfx_port().mode = RasterMode::Overlay;
    const auto face = static_cast<Colour>(ui_map_colour(ui_style_back(control.style)));
    gfx_set_colours(face, face);
    gfx_fill_rect(control.rect, FillPattern::Half);
}

void ui_control_toggle_enabled(ControlRecord& control) {
    control.set(kControlEnabled, !control.enabled());
    if (control.enabled()) {
        ui_control_draw(control);
    } else {
        ui_control_grey(control);
    }
}

void ui_control_toggle(Controls controls, int index) {
    ControlRecord& chosen = controls[index];
    chosen.set(kControlOn, !chosen.is_on());
    show_state(chosen);
    if (!chosen.is_on()) return;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        ControlRecord& other = controls[i];
        const bool excludes = other.has(kControlRadio) || chosen.has(kControlRadio);
        // A radio item whose dialog flips it itself belongs to its group all the same.
        const bool member = other.has(kControlToggle) || other.has(kControlRadio);
        if (i == index || !member || !other.is_on() || other.group != chosen.group || !excludes) {
            continue;
        }
        other.set(kControlOn, false);
        show_state(other);
    }
}

void ui_control_invert(const ControlRecord& control) {
    if (control.look == Look::Picture && control.data.index() == 0) {
        ui_draw_focus_look(control.rect);
    } else {
        ui_invert_rect(control.rect);
    }
}

}  // namespace kestrel
