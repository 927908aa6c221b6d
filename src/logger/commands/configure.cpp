/*
 * Runs a dialog with two check items and carries the choices into the settings, the takes and the
 * screen. The form starts from the current settings, and its items are read back once the dialog
 * has ended.
 */
#include "logger/commands/configure.h"

#include <algorithm>

#include "logger/commands/menu_bar.h"
#include "logger/play/logger_play.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/takes/take_list.h"
#include "logger/wall/wall.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"

namespace kestrel {

FormRecord log_configure_build() {
    const LoggerSettings& settings = log_settings();
    FormRecord form{
        .text = "Configure Options",
        .controls = ui_controls_by_name<ConfigureControl>(
            {{ConfigureControl::TimecodeDisplay,
              ui_check_item(" Timecode Display ", 'T', settings.timecode_display).help(kHelpConfigure)},
             {ConfigureControl::LimitMotion,
              ui_check_item(" Limit Motion ", 'L', settings.limit_motion).help(kHelpConfigure)}})};
    ui_form_build_toggles(form);
    return form;
}

void log_configure() {
    LoggerSettings& settings = log_settings();
    FormRecord form = log_configure_build();
    {
        // The block ends the life of the shown form before the choices are applied and the wall is
        // refreshed.
        const UiPoint at = log_below(MenuControl::Configure);
        const ShownForm shown(form, at.x, at.y);
        // There is no separate way to cancel: however the dialog ends, the states of the items are
        // taken over.
        while (ui_form_run_dialog(form) != kNoControl) {
        }
    }
    settings.timecode_display = form.controls[index_of(ConfigureControl::TimecodeDisplay)].is_on();
    settings.limit_motion = form.controls[index_of(ConfigureControl::LimitMotion)].is_on();
    log_apply_timecode_display();
    if (settings.limit_motion) {
        for (int row = 1; row <= log_take_list().row_count; ++row) {
            TakeRow& take = log_take_list().row(row);
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires. With in-point 100, out-point 0 and image 50, the image becomes
            // 100.
            take.image = std::clamp(take.image, take.in_point, std::max(take.in_point, take.out_point));
        }
    }
    log_select_row(log_take_list(), 0);
    log_wall_refresh_all(log_take_list());
}

}  // namespace kestrel
