/*
 * Shows the icon menu for finishing a project and runs the command behind the chosen icon. Each
 * command is a handler that gets the icon's rectangle, which two of them use to place their
 * question. The results of an assembly are shown over the menu before it takes any choice.
 */
#include "mainmenu/complete/complete_menu.h"

#include "dialogs/menu_program.h"
#include "mainmenu/complete/assembly_menu.h"
#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/icons.h"
#include "mainmenu/online/online_command.h"
#include "mainmenu/passes/clean_commands.h"
#include "mainmenu/services.h"
#include "media/system_block.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr UiRect kMenuRect = {112, 88, 439, 280};
constexpr int kQuestionIndent = 64;

void show_results() {
    for (const ResultBox& box : menu_take_assembly_results()) ui_message_box(box.heading, box.text);
}

// The stored options are loaded first so that only all_steps changes, and they are saved before
// rshow1 is launched. Yes is button 0; leaving the question saves and launches nothing.
void high_quality_playback(const UiRect& icon) {
    CompleteOptions options = menu_complete_options_load();
    const std::optional<int> chosen =
        menu_choice_dialog({.text = "Do all steps automatically?",
                            .buttons = {ui_button("Yes", 'Y'), ui_button("No", 'N')},
                            .help_topic = kHelpUltraQv,
                            .x = icon.left - kQuestionIndent,
                            .y = icon.top});
    if (!chosen) return;
    options.all_steps = *chosen == 0;
    menu_complete_options_save(options);
    menu_launch("rshow1");
}

void clean(const UiRect& icon) {
    const BoxAnswer answer = ui_yes_no_box(icon.left - kQuestionIndent, icon.top,
                                           "Automatically Color Frame EDL", "While Cleaning It?");
    // Cancel is the "No" of this box: it still cleans, but without colour framing. Any other
    // answer does nothing.
    if (answer == BoxAnswer::Okay) onl_clean_and_color_frame_command();
    if (answer == BoxAnswer::Cancel) onl_clean_command();
}

// PAL systems get colour framing in the place where others get UltraQV.
IconMenuItem second_item(bool pal) {
    if (pal)
        return {"Auto Color Frame", 'A', kIconCleanEdl, kHelpCleanEdl,
                [](const UiRect&) { onl_color_frame_command(); }};
    return {"UltraQV", 'S', kIconUltraQv, kHelpUltraQv, high_quality_playback};
}

}  // namespace

void menu_complete_project() {
    const bool pal = system_block().is_pal != 0;
    FormRecord menu = menu_icon_form(
        "Complete a Project", kMenuRect, {.lefts = {168, 336}, .tops = {120, 196}, .caption_drop = 56},
        {
            {"On-Line Disk", 'O', kIconOnLine, kHelpOnLine, [](const UiRect&) { onl_online_disk_dialog(); }},
            second_item(pal),
            {"RTV Assemble", 'R', kIconAssemble, kHelpAssemble, [](const UiRect&) { asm_assemble_menu(); }},
            {"Clean EDL", 'C', kIconCleanEdl, kHelpCleanEdl, clean},
        });
    // The menu goes up first, so that the result boxes lie over it.
    const ShownForm shown(menu, kMenuRect.left, kMenuRect.top);
    show_results();
    ui_icon_menu_run(menu);
}

}  // namespace kestrel
