// A form: controls in a titled frame, with static texts and lines. It is laid out, shown, run and hidden.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/draw/label.h"
#include "ui/forms/control.h"

namespace kestrel {

// A form's controls: its own, or a stretch of a larger table that several forms share.
class ControlList {
public:
    ControlList() = default;
    ControlList(std::initializer_list<ControlRecord> controls) : owned_(controls) {}
    ControlList(std::vector<ControlRecord> controls) : owned_(std::move(controls)) {}

    static ControlList shared(Controls table) {
        ControlList list;
        list.shared_ = table;
        return list;
    }

    ControlRecord* data() { return shared_.empty() ? owned_.data() : shared_.data(); }
    const ControlRecord* data() const { return shared_.empty() ? owned_.data() : shared_.data(); }
    std::size_t size() const { return shared_.empty() ? owned_.size() : shared_.size(); }
    int count() const { return static_cast<int>(size()); }
    ControlRecord* begin() { return data(); }
    ControlRecord* end() { return data() + size(); }
    const ControlRecord* begin() const { return data(); }
    const ControlRecord* end() const { return data() + size(); }
    ControlRecord& operator[](int index) { return data()[index]; }
    const ControlRecord& operator[](int index) const { return data()[index]; }
    Controls slice(int first, int length) { return {data() + first, static_cast<std::size_t>(length)}; }

private:
    std::vector<ControlRecord> owned_;
    Controls shared_;
};

struct FormTextItem {
    int x = 0;
    int y = 0;  // of the base line
    std::string text{};
};

struct FormLine {
    UiPoint from{};
    UiPoint to{};
};

// The character cell that a form's coordinates were worked out for.
struct DesignCell {
    int width = 0;
    int height = 0;
};

// A form is laid out once it has a rectangle: from a builder in layout.h, or given by hand, in which case
// its controls, texts and lines are in the same coordinates. It must not be moved in memory while shown.
struct FormRecord {
    std::string text{};  // the title or message
    int style = kStyleMessageForm;
    UiRect rect{};
    ControlList controls{};
    std::vector<FormTextItem> text_items{};
    std::vector<FormLine> lines{};
    DesignCell design_cell{};  // when given, the form is scaled to the font as it is first shown

    bool shown = false;
    int window = -1;
    int save_under = -1;

    bool laid_out() const { return rect.right > rect.left; }
};

// Puts the corner of the form's frame at (x, y), which may be kCentred, kAtLastForm or kCentredOnLastForm,
// and keeps the form on the screen. False, with the last error set, when it is shown already or not laid out.
bool ui_form_show(FormRecord& form, int x = kCentred, int y = kCentred);
// Shows a form laid out by hand where its rectangle says.
bool ui_form_show_in_place(FormRecord& form);
// Restores the screen and moves the form to the origin.
void ui_form_hide(FormRecord& form);
bool ui_form_reshow(FormRecord& form, int x, int y);
// Lets the user drag the form's outline, then shows the form there.
void ui_form_drag_move(FormRecord& form);
void ui_form_draw(const FormRecord& form);

// Refresh, or put back, what is saved under a shown form, without hiding it.
void ui_form_resave(FormRecord& form);
void ui_form_restore_under(const FormRecord& form);

// Shows a form until the end of the block.
class ShownForm {
public:
    explicit ShownForm(FormRecord& form, int x = kCentred, int y = kCentred)
        : form_(form), shown_(ui_form_show(form, x, y)) {}
    ~ShownForm() {
        if (shown_) ui_form_hide(form_);
    }
    ShownForm(const ShownForm&) = delete;
    ShownForm& operator=(const ShownForm&) = delete;

private:
    FormRecord& form_;
    bool shown_;
};

UiRect ui_form_outer_rect(const FormRecord& form);
void ui_form_offset(FormRecord& form, int dx, int dy);
void ui_form_scale(FormRecord& form, const UiScale& scale);
void ui_form_fit_font(FormRecord& form);
// Moves the form so that the point of its frame which the form alignment names lies at (x, y).
void ui_form_place(FormRecord& form, int x, int y);

void ui_form_set_alignment(Alignment alignment);
Alignment ui_form_alignment();

// Called for every form that is drawn, after its frame and before its controls.
using FormDrawHook = std::function<void(const FormRecord&)>;
void ui_form_set_draw_hook(FormDrawHook hook);

}  // namespace kestrel
