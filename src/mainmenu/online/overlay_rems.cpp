/*
 * Walks an EDL's overlays with a cursor and gives a remark line for each one that is not black.
 * The cursor rests on such an overlay or past the end: take() and next_line() both skip black
 * after moving it, so next_start() and next_line() speak of the same overlay.
 */
#include "mainmenu/online/overlay_rems.h"

#include "base/text.h"
#include "edl/overlay/overlay_file.h"
#include "media/still_file.h"

namespace kestrel {
namespace {

constexpr std::size_t kTitleLength = 20;

}  // namespace

bool OverlayRemLines::load(int edl_number) {
    OverlayFile file = ed_overlay_read(ed_overlay_file_name(edl_number));
    // Done before the fault is tested, so the overlays of an earlier load are replaced either way.
    take(std::move(file.list.events));
    return file.fault == OverlayFault::None;
}

void OverlayRemLines::take(std::vector<OverlayEvent> events) {
    events_ = std::move(events);
    current_ = 0;
    skip_black();
}

void OverlayRemLines::skip_black() {
    while (current_ < events_.size() && events_[current_].is_black()) ++current_;
}

TimeCode OverlayRemLines::next_start() const {
    return current_ < events_.size() ? events_[current_].record_in : no_more_;
}

std::optional<std::string> OverlayRemLines::next_line(int rate) {
    if (current_ >= events_.size()) return std::nullopt;
    const OverlayEvent& overlay = events_[current_];
    // Cut to the title width first, then trimmed; %20s below pads it on the left again, which
    // keeps the times in line.
    const std::string title(trim(columns(ed_still_label(overlay.still), 0, kTitleLength)));
    std::string line = format_text("REM OVLY# %d: %20s in: %s len: %s", overlay.still, title.c_str(),
                                   tc_format(overlay.record_in + start_label_, rate).c_str(),
                                   tc_format(overlay.length(), rate).c_str());
    ++current_;
    skip_black();
    return line;
}

}  // namespace kestrel
