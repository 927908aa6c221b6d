#include "base/text.h"
#include "editor/commands/commands.h"
#include "editor/edl_list/edl_list.h"
#include "editor/paged_list/paged_list.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/settings/configuration.h"
#include "editor/sync/sync_counter.h"
#include "editor/timeline/timeline.h"
#include "editor/titles/titles.h"
#include "edl/source/event_scene.h"
#include "engine/board/display.h"
#include "engine/play_request.h"
#include "job/scene_table.h"
#include "platform/graphics/input.h"
#include "platform/graphics/screen.h"
#include "platform/machine/ems.h"
#include "ui/boxes/help.h"
#include "ui/boxes/list_picker.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

constexpr int kLongStep = 150;
constexpr int kListLines = 18;

std::string source_text(const EditorState& state) {
    if (state.current_source == kBlackRoll) return "Black";
    const std::string prefix = state.source_is_still ? "Still " : "Reel ";
    return prefix + format_text("%03d ", state.current_source) +
           tc_format(state.source_position, ed_frame_rate());
}

void draw_info() {
    const EditorState& state = ed_state();
    const EditScreenLayout& layout = ed_layout();
    const std::string title =
        state.current_edl > 0 ? std::string(trim(ed_label_of_edl(state.current_edl))) : "New";
    const std::string text =
        format_text("EDL %03d %s%s\n%s", state.current_edl, title.c_str(), state.changes_made ? " *" : "",
                    state.follow_source ? "Overwrite" : "Insert");
    ui_draw_label_box(layout.info, text, kStyleReadout);
    if (!layout.source_readout.empty())
        ui_draw_label_box(layout.source_readout, source_text(state), kStyleReadout);
    if (!layout.record_readout.empty())
        ui_draw_label_box(layout.record_readout, "Record " + tc_format(state.record_cursor, ed_frame_rate()),
                          kStyleReadout);
}

void move_cursor(TimeCode time) {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    state.record_cursor = std::clamp(time, TimeCode{0}, std::max(TimeCode{0}, end));
    ed_timeline_show_cursor();
    ed_show_record_frame();
}

}  // namespace

void ed_draw_edit_screen() {
    const EditScreenLayout& layout = ed_layout();
    gfx_hide_pointer();
    if (!layout.pictures.empty()) ui_paint_rect(layout.pictures, kVideoKeyColour);
    ui_draw_label_box(layout.source_panel, "", kStyleEditorPanel);
    ui_draw_label_box(layout.record_panel, "", kStyleEditorPanel);
    if (!layout.stream_caption.empty() && ed_state().settings.stream_muting)
        ui_draw_label_box(layout.stream_caption, "Streams", kStyleReadout);
    for (const ControlRecord& control : ed_controls().subspan(4)) {
        if (control.rect.empty() || control.rect.left < 0) continue;
        if (!control.enabled() && !control.has(kControlStatic) && control.rect.width() <= 1) continue;
        ui_control_draw(control);
        if (!control.enabled()) ui_control_grey(control);
    }
    for (int i = 0; i < static_cast<int>(EditorControl::Count); ++i)
        ed_forget_light(static_cast<EditorControl>(i));
    ui_draw_label_box(layout.help_note, "F1-Help", kStyleReadout);
    gfx_show_pointer();
    ed_timeline_redraw();
    ed_refresh_screen();
}

void ed_refresh_screen() {
    gfx_hide_pointer();
    ed_update_lights();
    draw_info();
    ed_sync_counter_draw();
    ed_timeline_draw_duration();
    gfx_show_pointer();
}

void ed_configuration() {
    EditorState& state = ed_state();
    const EditorSettings before = state.settings;
    const bool single = ed_single_screen();
    std::vector<ControlRecord> items;
    for (const ConfigurationItem& item : ed_configuration_items(single)) {
        const char key = item.hot_key;
        items.push_back(ui_check_item(item.label, key, item.is_on(state.settings))
                            .help(kHelpConfiguration)
                            .calls([key, single](ControlRecord&) {
                                ed_configuration_flip(ed_state().settings, key, single);
                                return HookResult::Handled;
                            }));
    }
    FormRecord form{.style = kStyleColumnBar, .controls = ControlList(std::move(items))};
    if (!ui_form_build_toggles(form)) return;
    {
        const UiPoint at = ed_below(EditorControl::Configuration);
        const ShownForm shown(form, at.x, at.y);
        do {
            ui_form_run(form.controls.slice(0, form.controls.count()));
        } while (ui_event_in_dialog(ui_form_outer_rect(form)));
    }
    const ConfigurationChanges changes = ed_configuration_changes(before, state.settings);
    // Levels and effects are part of the cached play events: they are looked up afresh.
    if (changes.mixing || changes.effects_marks) edl_clear_marks(state.edl);
    if (changes.stream_toggles && !state.settings.stream_muting) state.stream_enable.fill(true);
    if (changes.yc_output) dvi_set_yc_output(state.settings.yc_output);
    if (changes.yc_output || changes.layout || changes.source_picture) ed_show_both_frames();
    ed_draw_edit_screen();
}

void ed_edl_list_window() {
    EditorState& state = ed_state();
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Open);
    std::optional<TimeCode> cue;
    const SceneOfEvent scene_of = [&](const EdlEvent& event) -> std::optional<SceneRecord> {
        if (!scenes) return std::nullopt;
        return edl_find_scene_of_event(*scenes, event.play_in, event.roll);
    };
    while (true) {
        const bool logging = state.settings.edl_list_view;
        const std::vector<EdlListLine> lines = ed_edl_list_lines(
            state, 0, kMaxEdlEvents + 100, ed_frame_rate(), logging ? scene_of : SceneOfEvent{});
        if (lines.empty()) {
            ed_message_box(ed_below(EditorControl::EdlList), "EDL List", "The EDL is empty");
            break;
        }
        std::vector<std::string> texts;
        ListPosition position;
        size_t widest = kEdlListHeader.size();
        for (int i = 0; i < std::ssize(lines); ++i) {
            texts.push_back(lines[i].text);
            widest = std::max(widest, lines[i].text.size());
            if (lines[i].record_in <= state.record_cursor) position.selected = i;
        }
        position.top = std::max(0, std::min(position.selected, static_cast<int>(texts.size()) - kListLines));
        FormRecord form = ui_list_form_create(
            {.title = std::string(logging ? kEdlLoggingHeader : kEdlListHeader),
             .lines = kListLines,
             .width = static_cast<int>(widest) + 1,
             .buttons = {ui_button("  Cue  ", 'C'), ui_button("Cancel"),
                         logging ? ui_button("Time code", 'T') : ui_button(" Logging ", 'L')},
             .button_width = 11,
             .help_topic = kHelpEdlList});
        if (!ui_form_show(form)) break;
        const int result = ui_list_form_run(form, texts, position);
        ui_form_hide(form);
        const int first_button = ui_list_first_button(form);
        if (result == first_button + 2) {
            state.settings.edl_list_view = !logging;
            continue;
        }
        const bool chosen = result == first_button || result == first_button - 1;
        if (chosen && position.selected >= 0 && position.selected < std::ssize(lines))
            cue = lines[position.selected].record_in;
        break;
    }
    if (scenes) scenes->close();
    if (cue) move_cursor(*cue);
}

void ed_function_key(const InputEvent& event, int topic) {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    switch (event.code) {
        case 1: {
            ++state.dialog_depth;
            ui_help_show(topic);
            --state.dialog_depth;
            return;
        }
        case 2: move_cursor(0); return;
        case 3: move_cursor(end); return;
        case 4: move_cursor(state.record_cursor - 1); return;
        case 5: move_cursor(state.record_cursor + 1); return;
        case 6: move_cursor(state.record_cursor - kLongStep); return;
        case 7: move_cursor(state.record_cursor + kLongStep); return;
        case 8: ed_timeline_zoom_restore(); return;
        case 9:
            if (event.with_alt()) {
                ed_message_box({300, 220}, "EMS pages free", format_text("%d", sys_ems_free_pages()));
            } else {
                ed_timeline_zoom_fit();
            }
            return;
        case 10:
            if (event.with_alt()) {
                const uint32_t fields = rtv_request().elapsed;
                ed_message_box({300, 220}, "Frames Elapsed",
                               format_text("%u.%c", fields / 2, fields % 2 ? '5' : '0'));
            }
            return;
        default: return;
    }
}

HookResult ed_event_hook(ControlRecord* under_pointer) {
    if (ed_state().dialog_depth > 0) return HookResult::Pass;
    const InputEvent event = ui_event_last();
    if (ed_paged_list_is_up() && event.is_char() && event.with_alt()) {
        ed_list_key(event);
        return HookResult::Handled;
    }
    if (!event.is_function()) return HookResult::Pass;
    ed_function_key(event, under_pointer ? under_pointer->user_value : kHelpIndex);
    ed_refresh_screen();
    ui_input_flush();
    return HookResult::Handled;
}

}  // namespace kestrel
