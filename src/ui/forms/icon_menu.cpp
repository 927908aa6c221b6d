#include "ui/forms/icon_menu.h"

#include <algorithm>

#include "ui/draw/image_set.h"
#include "ui/draw/paint.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

// Between an icon's lower edge and its caption's base line, beyond a line.
constexpr int kCaptionGap = 3;

ControlRecord icon_control(const IconMenuItem& item) {
    ControlRecord icon = ui_icon(item.image, item.hot_key).help(item.help_topic);
    if (item.action) {
        icon.callback = [action = item.action](ControlRecord& control) {
            action(control.rect);
            return HookResult::Pass;
        };
    }
    return icon;
}

// The icon whose caption's character cells hold `point`, or kNoControl. Caption k belongs to icon k.
int caption_owner(const FormRecord& menu, UiPoint point) {
    const int captions = std::min(menu.controls.count(), static_cast<int>(menu.text_items.size()));
    for (int k = 0; k < captions; ++k) {
        const FormTextItem& caption = menu.text_items[static_cast<std::size_t>(k)];
        const int width = static_cast<int>(caption.text.size()) * ui_char_width();
        const UiRect cells =
            UiRect::sized({caption.x, caption.y - ui_line_height() + 1}, width, ui_line_height());
        if (menu.controls[k].enabled() && cells.contains(point)) return k;
    }
    return kNoControl;
}

// The menu's loop, in which the event hook finds an icon under the pointer on its caption too: F1 there
// gives the icon's help. Only the hook sees it so; a press on a caption still chooses nothing.
int select_icon(FormRecord& menu) {
    EventHook outer = ui_loop_settings().event_hook;
    if (!outer) return ui_form_select_dialog(menu, Highlight::Keep);
    const ScopedValue captions(ui_loop_settings().event_hook,
                               EventHook([&menu, outer = std::move(outer)](ControlRecord* under) {
                                   if (under) return outer(under);
                                   const int owner = caption_owner(menu, ui_pointer_pos());
                                   return outer(owner == kNoControl ? nullptr : &menu.controls[owner]);
                               }));
    return ui_form_select_dialog(menu, Highlight::Keep);
}

}  // namespace

FormRecord ui_icon_menu(std::string_view title, const UiRect& rect, int columns,
                        const std::vector<IconMenuItem>& items) {
    FormRecord form{.style = kStyleMenu, .rect = rect};
    std::vector<ControlRecord> controls;
    columns = std::max(columns, 1);
    const int rows = std::max(1, (static_cast<int>(items.size()) + columns - 1) / columns);
    const int h = ui_line_height();
    const int cell_width = rect.width() / columns;
    const int cell_height = (rect.height() - 2 * h) / rows;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        ControlRecord icon = icon_control(items[k]);
        const int cell_left = rect.left + (k % columns) * cell_width;
        const int cell_top = rect.top + 2 * h + (k / columns) * cell_height;
        const int left = cell_left + (cell_width - icon.rect.width()) / 2;
        const int top = cell_top + (cell_height - icon.rect.height() - h - kCaptionGap) / 2;
        icon.rect = UiRect::sized({left, top}, icon.rect.width(), icon.rect.height());
        const int caption_width = static_cast<int>(items[k].caption.size()) * ui_char_width();
        form.text_items.push_back(
            {icon.rect.centre().x - caption_width / 2, icon.rect.bottom + h + kCaptionGap, items[k].caption});
        controls.push_back(std::move(icon));
    }
    form.controls = ControlList(std::move(controls));
    // The title heads the menu; the captions come first, one for each icon in its order.
    const int title_width = static_cast<int>(title.size()) * ui_char_width();
    form.text_items.push_back(
        {rect.centre().x - title_width / 2, rect.top + h + kCaptionGap, std::string(title)});
    return form;
}

void ui_icon_menu_run(FormRecord& menu) {
    while (true) {
        const int chosen = select_icon(menu);
        if (chosen == kNoControl) return;
        ControlRecord& icon = menu.controls[chosen];
        if (icon.callback) icon.callback(icon);
        if (icon.has(kControlHighlight)) ui_control_invert(icon);
    }
}

void ui_icon_menu_open(std::string_view title, const UiRect& rect, int columns,
                       const std::vector<IconMenuItem>& items) {
    FormRecord menu = ui_icon_menu(title, rect, columns, items);
    if (!ui_form_show_in_place(menu)) return;
    ui_icon_menu_run(menu);
    ui_form_hide(menu);
}

}  // namespace kestrel
