/*
 * Lets the user page through a help text, topic by topic, over whatever the screen shows.
 * ui_help_hook reacts to F1 and calls ui_help_show, which reads the file of the current book and
 * hands its lines to a Viewer. The viewer then loops: draw a page, take a key or a topic number,
 * pull the top line back into range. The book and the open flag live in one machine-local state,
 * so a book must be set before F1 arrives.
 */
#include "ui/boxes/help.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/graphics/input.h"
#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/input/input.h"
#include "ui/scoped_value.h"
#include "ui/screen/save_under.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kPageLines = 16;
constexpr std::size_t kLongestLine = 74;
constexpr int kLineStep = 18;
constexpr int kTextLeft = 20;
constexpr int kFirstBaseLine = 123;
constexpr int kTopicDigits = 5;
constexpr std::string_view kFooter = "Help Options -    Esc: Exit   T: Topics   Cursor Keys to Move";
// Wide enough for the longest line in the screen font, and tall enough for a page of lines and the line on
// which a topic number is typed.
constexpr UiRect kHelpFrame{kTextLeft - 8, 51, kTextLeft + static_cast<int>(kLongestLine) * 8 + 15,
                            kFirstBaseLine + kPageLines* kLineStep + 18};

bool starts_topic(std::string_view line) {
    return !line.empty() && is_digit(line[0]);
}

// A topic's lines: from the one after its header up to the next header.
struct TopicRange {
    int first = 0;
    int end = 0;
};

// Searches from the start for the header numbered `topic`. An unknown topic leaves `header` at
// count, so first and end are both count and the page is empty; a header directly followed by
// another gives an empty range too.
TopicRange find_topic(const std::vector<std::string>& lines, int topic) {
    const int count = static_cast<int>(lines.size());
    int header = 0;
    while (header < count && !(starts_topic(lines[header]) && leading_int(lines[header]) == topic)) ++header;
    TopicRange range{std::min(header + 1, count), count};
    for (int line = range.first; line < count; ++line) {
        if (starts_topic(lines[line])) {
            range.end = line;
            break;
        }
    }
    return range;
}

// Row j counts from 1: row 1 is at 123, row 16 at 393, and row 17, where a topic number is typed,
// at 411, still above the frame's bottom at 429.
int base_line(int j) {
    return kFirstBaseLine + (j - 1) * kLineStep;
}

struct Viewer {
    std::vector<std::string> lines;
    int topic = 0;
    TopicRange range{};
    int top = 0;
    bool leave = false;

    void find(int new_topic) {
        topic = new_topic;
        range = find_topic(lines, topic);
        top = range.first;
    }

    void draw() const {
        ui_draw_label_box(kHelpFrame, kFooter, kStyleHelpFrame);
        const Port saved = gfx_port();
        ui_use_style(kStyleHelpFrame);
        for (int j = 1; j <= kPageLines && top + j - 1 < range.end; ++j) {
            const std::string& line = lines[top + j - 1];
            ui_draw_text({kTextLeft, base_line(j)},
                         std::string_view(line).substr(0, std::min(line.size(), kLongestLine)));
        }
        gfx_port() = saved;
    }

    void page_key(const InputEvent& event) {
        if (event.is(Key::Esc) || event.is_char('x') || event.is_char('X')) {
            leave = true;
        } else if (event.is_char('t') || event.is_char('T')) {
            find(0);
        } else if (event.is(Key::Home)) {
            top = range.first;
        } else if (event.is(Key::End)) {
            // This shows the last 15 lines. For a short topic it lands before range.first, and
            // clamp puts it right.
            top = range.end - (kPageLines - 1);
        } else if (event.is(Key::Up)) {
            --top;
        } else if (event.is(Key::Down)) {
            ++top;
        } else if (event.is(Key::PageUp)) {
            // Pages overlap by one line: with 16 rows shown and a step of 15, one line stays in
            // view.
            top -= kPageLines - 1;
        } else if (event.is(Key::PageDown)) {
            top += kPageLines - 1;
        }
    }

    // Reads up to five digits, echoing them under the index, and opens that topic.
    void topic_input() {
        std::string digits;
        const Port saved = gfx_port();
        ui_use_style(kStyleHelpFrame);
        const UiPoint at{kTextLeft, base_line(kPageLines + 1)};
        for (;;) {
            const InputEvent event = ui_event_wait();
            if (!event.is_keyboard()) continue;
            if (event.is(Key::Esc)) leave = true;
            // Any key but a digit ends the number, and so does a sixth digit, which is dropped.
            if (!event.is_char() || !is_digit(event.code) || digits.size() >= kTopicDigits) break;
            digits += static_cast<char>(event.code);
            ui_draw_text(at, digits);
        }
        gfx_port() = saved;
        find(digits.empty() ? 0 : leading_int(digits));
    }

    void clamp() { top = std::max(std::min(top, range.end - (kPageLines - 1)), range.first); }
};

// The book that F1 opens, and whether it is open now.
struct HelpState {
    HelpBook book;
    bool showing = false;
};

HelpState& state() {
    return machine_local<HelpState>();
}

}  // namespace

HelpBook& ui_help_book() {
    return state().book;
}

bool ui_help_show(int topic) {
    const HelpBook& book = ui_help_book();
    if (book.file.empty()) return false;
    std::optional<std::vector<std::string>> lines = dos_read_lines(dos_support_path(book.file));
    if (!lines) return false;
    Viewer viewer{std::move(*lines)};
    viewer.find(topic < 1 || topic > book.last_topic ? 0 : topic);
    // Covers the frame's outer rect, not just kHelpFrame, and must exist before the first draw.
    const SavedArea under(ui_style_outer_rect(kHelpFrame, kStyleHelpFrame));
    while (!viewer.leave) {
        viewer.draw();
        if (viewer.topic != 0) {
            InputEvent event = ui_event_wait();
            while (!event.is_keyboard()) event = ui_event_wait();
            viewer.page_key(event);
        } else {
            viewer.topic_input();
        }
        viewer.clamp();
    }
    return true;
}

HookResult ui_help_hook(ControlRecord* under_pointer) {
    bool& showing = state().showing;
    // While the viewer is open F1 passes through, so a second viewer does not open over the first.
    if (showing || !ui_event_last().is_function(1)) return HookResult::Pass;
    const ScopedValue open(showing, true);
    // The viewer takes keys only: no pointer stands over its text meanwhile.
    gfx_hide_pointer();
    // The result is not used: F1 counts as handled even when no help could be shown.
    ui_help_show(under_pointer ? under_pointer->user_value : 0);
    gfx_show_pointer();
    return HookResult::Handled;
}

}  // namespace kestrel
