#include "editor/timeline/sweep.h"

#include <algorithm>

#include "base/text.h"
#include "editor/screen/styles.h"

namespace kestrel {
namespace {

// One stretch of a row, in frames from the record start.
struct Piece {
    TimeCode record_in = 0;
    TimeCode record_out = 0;
    bool black = false;
    bool transition = false;
    bool freeze = false;
    int roll = kBlackRoll;
    TimeCode source_offset = 0;  // record_in - play_in: equal offsets of one reel are one take
    int event = kNoEvent;
};

std::vector<Piece> pieces_of(const EdlDocument& document, int track) {
    std::vector<Piece> pieces;
    if (track == kOverlayTrack) {
        for (int index = 0; index < std::ssize(document.overlays.events); ++index) {
            const OverlayEvent& event = document.overlays.events[index];
            pieces.push_back({event.record_in, event.record_out, event.is_black(), event.in_length > 0, false,
                              kBlackRoll, 0, index});
        }
        return pieces;
    }
    for (const EventIndex index : edl_track_events(document.edl, track)) {
        const EdlEvent& event = document.edl[index];
        pieces.push_back({event.record_in, event.record_out, event.is_black(), event.dissolves_or_wipes(),
                          event.freeze, event.roll, event.record_in - event.play_in, index});
    }
    return pieces;
}

int pixel(const TimelineWindow& window, TimeCode frames) {
    return static_cast<int>(static_cast<float>(frames) / window.scale);
}

class RowSweep {
public:
    RowSweep(const TimelineGeometry& geometry, const TimelineWindow& window, int track, TimelineModel& model)
        : geometry_(geometry), window_(window), track_(track), top_(geometry.row_top(track)), model_(model) {}

    void add(const Piece& piece, const TimelineLabel& label) {
        const TimeCode from = std::max(piece.record_in, window_.start);
        const TimeCode to = std::min(piece.record_out, window_.end());
        if (to <= from && piece.record_out <= window_.start) return;
        const int left = pixel(window_, from - window_.start) + kStripMargin;
        const int right = pixel(window_, to - window_.start) - geometry_.event_gap + kStripMargin;
        last_right_ = std::max(last_right_, pixel(window_, to - window_.start) + kStripMargin);
        if (right < left) {
            if (!run_start_) run_start_ = std::max(left, kStripMargin);
            return;
        }
        close_run(left - geometry_.event_gap);
        TimelineBox box{.track = track_,
                        .rect = {left, top_, right, top_ + geometry_.row_height},
                        .style = piece.black ? kStyleBlackEvent : kStyleEvent,
                        .cut_left = piece.record_in < window_.start && right - left + 1 > 3,
                        .cut_right = piece.record_out > window_.end() + 1 && right - left + 1 > 1,
                        .transition = piece.transition && piece.record_in >= window_.start,
                        .freeze = piece.freeze,
                        .event = piece.event};
        if (!piece.black && label) box.label = label(track_, piece.event);
        model_.boxes.push_back(std::move(box));
    }

    void finish() { close_run(std::min(last_right_, ED_TL_WIDTH + kStripMargin)); }

private:
    void close_run(int right) {
        if (!run_start_) return;
        if (*run_start_ < right) {
            model_.boxes.push_back({.track = track_,
                                    .rect = {*run_start_, top_, right, top_ + geometry_.row_height},
                                    .style = kStyleNarrowEvents});
        }
        run_start_.reset();
    }

    const TimelineGeometry& geometry_;
    const TimelineWindow& window_;
    int track_;
    int top_;
    TimelineModel& model_;
    std::optional<int> run_start_;
    int last_right_ = 0;
};

bool same_take(const Piece& a, const Piece& b) {
    return !a.black && !b.black && a.roll == b.roll && a.source_offset == b.source_offset;
}

// A bar between two neighbouring rows over the stretch that both show of one take.
void link_rows(const TimelineGeometry& geometry, const TimelineWindow& window,
               const std::vector<Piece>& upper, const std::vector<Piece>& lower, int upper_track,
               TimelineModel& model) {
    const int top = geometry.row_top(upper_track) + geometry.row_height + 1;
    for (const Piece& a : upper) {
        for (const Piece& b : lower) {
            if (!same_take(a, b)) continue;
            const TimeCode from = std::max({a.record_in, b.record_in, window.start});
            const TimeCode to = std::min({a.record_out, b.record_out, window.end()});
            const int left = pixel(window, from - window.start) + kStripMargin;
            const int right = pixel(window, to - window.start) - geometry.event_gap + kStripMargin;
            if (right > left) model.links.push_back({left, top, right, top + geometry.row_gap - 2});
        }
    }
}

}  // namespace

TimelineModel ed_timeline_model(const TimelineGeometry& geometry, const TimelineWindow& window,
                                const EdlDocument& document, const TimelineLabel& label) {
    TimelineModel model;
    std::vector<std::vector<Piece>> rows(kTrackCount);
    for (int track = 0; track < kTrackCount; ++track) {
        if (track != kOverlayTrack && track > geometry.audio_tracks) continue;
        rows[track] = pieces_of(document, track);
        RowSweep sweep(geometry, window, track, model);
        for (const Piece& piece : rows[track]) {
            if (piece.record_in > window.end()) break;
            sweep.add(piece, label);
        }
        sweep.finish();
    }
    for (int track = kVideoTrack; track < geometry.audio_tracks; ++track)
        link_rows(geometry, window, rows[track], rows[track + 1], track, model);
    return model;
}

std::string ed_timeline_event_text(const EdlEvent& event, EventIndex index, std::string_view description) {
    const bool cut = event.transition == Transition::Cut;
    const std::string_view lead = !cut ? " " : event.freeze ? "   " : "";
    constexpr size_t kLongestDescription = 30;
    const std::string text = description.empty() ? format_text("?? %d.", index)
                                                 : std::string(description.substr(0, kLongestDescription));
    return std::string(lead) + text;
}

}  // namespace kestrel
