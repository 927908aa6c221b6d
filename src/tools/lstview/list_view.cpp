/*
 * Reads the whole list into memory, then alternates between drawing a page and waiting for a key
 * until one means leave. The only state is the index of the top line, which lst_scroll keeps in
 * range, so draw_page can trust it. Key decoding and scrolling touch neither screen nor file.
 */
#include "tools/lstview/list_view.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "tools/common/tool_screen.h"

namespace kestrel {
namespace {

constexpr int kPageRows = 22;
constexpr int kScreenColumns = 80;
constexpr int kStatusRow = 24;
constexpr int kStatusAttribute = 0x70;
constexpr int kTextAttribute = 0x07;

enum Scan : int {
    kScanHome = 0x47,
    kScanUp = 0x48,
    kScanPageUp = 0x49,
    kScanEnd = 0x4F,
    kScanDown = 0x50,
    kScanPageDown = 0x51
};

void draw_page(const std::vector<std::string>& lines, int top, const std::string& name) {
    for (int row = 0; row < kPageRows; ++row) {
        const int index = top + row;
        // An index past the end occurs only when the list is shorter than a page; those rows are
        // written with empty text.
        const std::string text = index < static_cast<int>(lines.size()) ? lines[index] : std::string();
        dos_write_at(row + 1, 0, fit_width(text, kScreenColumns), kTextAttribute);
    }
    // Lines are counted from 1 for the reader: with 30 lines and top 8 the status says 9-30 of 30,
    // and an empty list gives 0-0 of 0.
    const int last = std::min(top + kPageRows, static_cast<int>(lines.size()));
    const std::string status =
        format_text(" %s  lines %d-%d of %d   Up Down PgUp PgDn Home End   Esc returns", name.c_str(),
                    lines.empty() ? 0 : top + 1, last, static_cast<int>(lines.size()));
    dos_write_at(kStatusRow, 0, fit_width(status, kScreenColumns), kStatusAttribute);
}

ViewKey read_view_key() {
    const int character = dos_read_key();
    // The second read happens only after a 0, since any other character is complete and a further
    // read would wait for another key.
    return lst_key(character, character == 0 ? dos_read_key() : 0);
}

}  // namespace

ViewKey lst_key(int character, int scan_code) {
    if (character == kEscape || character == '\r') return ViewKey::Leave;
    if (character != 0) return ViewKey::Other;
    switch (scan_code) {
        case kScanUp: return ViewKey::Up;
        case kScanDown: return ViewKey::Down;
        case kScanPageUp: return ViewKey::PageUp;
        case kScanPageDown: return ViewKey::PageDown;
        case kScanHome: return ViewKey::Home;
        case kScanEnd: return ViewKey::End;
        default: return ViewKey::Other;
    }
}

int lst_scroll(int top, ViewKey key, int count, int rows) {
    // With 50 lines and 22 rows the last top is 28, so PageDown from 20 reaches 42 and is clamped
    // to 28. A list shorter than the page gives 0 and cannot scroll.
    const int last_top = std::max(count - rows, 0);
    switch (key) {
        case ViewKey::Up: top -= 1; break;
        case ViewKey::Down: top += 1; break;
        case ViewKey::PageUp: top -= rows; break;
        case ViewKey::PageDown: top += rows; break;
        case ViewKey::Home: top = 0; break;
        case ViewKey::End: top = last_top; break;
        default: break;
    }
    return std::clamp(top, 0, last_top);
}

int lstview_main(const Arguments& arguments) {
    const NextProgram menu{"ks1", {"1"}};
    if (arguments.size() != 1) {
        dos_print("Usage: LSTVIEW FILE\n");
        return 1;
    }
    const std::string& name = arguments[0];
    tool_open_text_screen("List " + name);
    const std::optional<std::vector<std::string>> lines = dos_read_lines(name);
    if (!lines) {
        dos_print("LSTVIEW: " + name + " cannot be read\n");
        tool_wait_for_key();
        // This call must not return, as the code below dereferences the lines.
        tool_hand_over_or_exit(menu);
    }
    int top = 0;
    // Starting with Other, which leaves the top where it is, draws the first page before any key
    // is read.
    for (ViewKey key = ViewKey::Other; key != ViewKey::Leave; key = read_view_key()) {
        top = lst_scroll(top, key, static_cast<int>(lines->size()), kPageRows);
        draw_page(*lines, top, name);
    }
    tool_hand_over_or_exit(menu);
}

}  // namespace kestrel
