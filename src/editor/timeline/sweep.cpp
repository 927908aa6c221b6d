/*
 * Turns a window of record time into the rectangles, marks and labels that make up the strip.
 * ed_timeline_model gathers each track's events as pieces, lets a RowSweep walk them in record
 * order to produce boxes, ticks, marks and brackets, and then compares neighbouring rows to find
 * the bars. Labels are settled last, because a piece loses its label once a bar is known to hang
 * from it. The sweep carries state from one piece to the next, so pieces must be added in order
 * and each row must end with finish().
 */
#include "editor/timeline/sweep.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "editor/screen/styles.h"
#include "editor/timeline/transition_icons.h"

namespace kestrel {
namespace {

// A label keeps clear of the box's frame and ends short of its right edge.
constexpr int kLabelMargin = 9;
// An overlay's fade marks need this much box, and the outgoing one stands this far in from its right end.
constexpr int kFadeMarksWidth = 26;
constexpr int kOutgoingFadeMark = 20;
constexpr int kFreezeMarkWidth = 16;
constexpr int kDissolveMark = 255;
// The brackets' size with small and with large marks.
constexpr int kBracketWidth = 7;
constexpr int kBracketHeight = 10;
constexpr int kLargeBracketWidth = 13;
constexpr int kLargeBracketHeight = 15;

// One stretch of a row, in frames from the record start.
struct Piece {
    TimeCode record_in = 0;
    TimeCode record_out = 0;
    bool black = false;
    int roll = kBlackRoll;
    TimeCode source_offset = 0;  // record_in - play_in: equal offsets of one reel are one take
    int event = kNarrowRun;
    // One of these two is set, according to the track, and tells the later steps which kind of
    // piece they have. They point into the document, which must not change while the pieces are in
    // use.
    const EdlEvent* edl = nullptr;
    const OverlayEvent* overlay = nullptr;
};

std::vector<Piece> pieces_of(const EdlDocument& document, int track) {
    std::vector<Piece> pieces;
    if (track == kOverlayTrack) {
        for (int index = 0; index < std::ssize(document.overlays.events); ++index) {
            const OverlayEvent& event = document.overlays.events[index];
            pieces.push_back({.record_in = event.record_in,
                              .record_out = event.record_out,
                              .black = event.is_black(),
                              .event = index,
                              .overlay = &event});
        }
        return pieces;
    }
    for (const EventIndex index : edl_track_events(document.edl, track)) {
        const EdlEvent& event = document.edl[index];
        pieces.push_back({.record_in = event.record_in,
                          .record_out = event.record_out,
                          .black = event.is_black(),
                          .roll = event.roll,
                          .source_offset = event.record_in - event.play_in,
                          .event = index,
                          .edl = &event});
    }
    return pieces;
}

// Rounds down: at a scale of 2.5 frames per pixel, 12 frames make column 4. Callers convert each
// edge from the window's start rather than adding up widths, so rounding does not build up along a
// row and neighbours agree on the column where they meet.
int pixel(const TimelineWindow& window, TimeCode frames) {
    return static_cast<int>(static_cast<float>(frames) / window.scale);
}

bool has_overlay_transition(const OverlayEvent& event) {
    return event.in_length > 0 || event.out_length > 0;
}

// What the marks at a box's start and end take from its label.
int label_room(const Piece& piece, int width, int icon_width) {
    int room = width - kLabelMargin;
    if (piece.edl && piece.edl->transition != Transition::Cut) room -= icon_width;
    // A freeze cut gives up two icon widths: with small icons, a box 100 pixels wide keeps 100 - 9
    // - 16 = 75 for its text.
    if (piece.edl && piece.edl->transition == Transition::Cut && piece.edl->freeze) room -= 2 * icon_width;
    if (piece.overlay && has_overlay_transition(*piece.overlay)) {
        if (!piece.overlay->fades()) room -= icon_width;
        // Only the outgoing fade is taken off here; the incoming one is cleared by the blanks that
        // ed_timeline_overlay_text puts before the label.
        if (piece.overlay->fades() && piece.overlay->out_length > 0) room -= icon_width + 2;
    }
    return std::max(room, 0);
}

// Walks one row from left to right and appends to the shared model. It remembers an open run of
// narrow events, and the width and blackness of the box before, which decide whether a mark at the
// next cut has room. It keeps references to the geometry, window and model, so these must outlive
// it.
class RowSweep {
public:
    RowSweep(const TimelineGeometry& geometry, const TimelineWindow& window, int track, TimelineModel& model)
        : geometry_(geometry), window_(window), track_(track), top_(geometry.row_top(track)), model_(model) {}

    void add(const Piece& piece, const TimelineLabel& label) {
        const TimeCode from = std::max(piece.record_in, window_.start);
        const TimeCode to = std::min(piece.record_out, window_.end());
        // Skips pieces that end before the window; those that begin after it are held back by the
        // caller.
        if (to <= from && piece.record_out <= window_.start) return;
        const int left = pixel(window_, from - window_.start) + kStripMargin;
        // The gap is taken off the right end, so each box starts exactly at its cut. At a scale of
        // 2 with a gap of 7, frames 20 to 100 of the window give left 12 and right 45, and the
        // next box starts at 52.
        const int right = pixel(window_, to - window_.start) - geometry_.event_gap + kStripMargin;
        last_right_ = std::max(last_right_, pixel(window_, to - window_.start) + kStripMargin);
        // Shorter than the gap: frames 100 to 110 of the same window would give left 52 and right
        // 50. Such pieces join a run, which keeps the start of its first one. The width of 0 stops
        // the next box from placing a mark over the run.
        if (right < left) {
            if (!run_start_) run_start_ = std::max(left, kStripMargin);
            previous_width_ = 0;
            return;
        }
        // The run ends one gap before this box, like a box would. It has to be closed before the
        // box is added, so that the boxes of a row stay in order from left to right.
        close_run(left - geometry_.event_gap);
        const int width = right - left + 1;
        const bool cut_left = piece.record_in < window_.start;
        TimelineBox box{.track = track_,
                        .rect = {left, top_, right, top_ + geometry_.row_height},
                        .style = piece.black ? kStyleBlackEvent : kStyleEvent,
                        .label_room = label_room(piece, width, geometry_.icon_width),
                        .cut_left = cut_left && width > 3,
                        .cut_right = piece.record_out > window_.end() + 1 && width > 1,
                        .event = piece.event};
        // The label function may be empty, which gives a model without texts; ed_timeline_redraw
        // uses that for its first pass.
        if (!piece.black && label) {
            const std::string text = label(track_, piece.event);
            box.label = piece.overlay ? ed_timeline_overlay_text(*piece.overlay, text)
                                      : ed_timeline_event_text(*piece.edl, piece.event, text);
        }
        add_ticks(box);
        // Marks belong to the event's start, so an event that began before the window gets none.
        if (!cut_left && piece.edl) add_event_marks(*piece.edl, box);
        if (!cut_left && piece.overlay) add_overlay_marks(*piece.overlay, box);
        // The freeze mark depends on this box's width alone and not on the box before it.
        if (piece.edl && piece.edl->freeze && piece.edl->transition == Transition::Cut &&
            width > kFreezeMarkWidth)
            mark(kFreezeIcon, left - kStripMargin + (geometry_.large_icons ? 0 : 1));
        model_.boxes.push_back(std::move(box));
        previous_width_ = width;
        previous_black_ = piece.black;
    }

    // No box follows to bound the last run, so it ends where the last piece did, at most at the
    // window's right edge.
    void finish() { close_run(std::min(last_right_, ED_TL_WIDTH + kStripMargin)); }

private:
    void close_run(int right) {
        if (!run_start_) return;
        // A run without any width is dropped but still reset, or the next narrow piece would carry
        // on from its old start.
        if (*run_start_ < right) {
            model_.boxes.push_back({.track = track_,
                                    .rect = {*run_start_, top_, right, top_ + geometry_.row_height},
                                    .style = kStyleNarrowEvents});
        }
        run_start_.reset();
    }

    // Two notches at each end that the window cuts.
    void add_ticks(const TimelineBox& box) {
        const bool large = geometry_.large_icons;
        const int near = large ? 0 : 1;
        // The columns count inclusively: large ticks cover 0 to 3 and small ones 1 to 3, which
        // gives the widths of 4 and 3.
        const int far = large ? geometry_.tick_width - 1 : geometry_.tick_width;
        for (const int top : {geometry_.tick_top, geometry_.second_tick_top}) {
            const int y = box.rect.top + top;
            const int bottom = y + geometry_.tick_height - 1;
            if (box.cut_left) model_.ticks.push_back({box.rect.left + near, y, box.rect.left + far, bottom});
            if (box.cut_right)
                model_.ticks.push_back({box.rect.right - far, y, box.rect.right - near, bottom});
        }
    }

    void mark(int icon, int x) { model_.marks.push_back({icon, {x, top_ + geometry_.icon_top}}); }

    // Room for a mark that straddles the cut: in this box and in the one before it.
    bool mark_fits_at_cut(const TimelineBox& box) const {
        const int least = geometry_.icon_width - 2;
        return box.rect.width() > least && previous_width_ > least;
    }

    void add_event_marks(const EdlEvent& event, const TimelineBox& box) {
        if (event.transition == Transition::Cut || !mark_fits_at_cut(box)) return;
        const int code = event.transition == Transition::Dissolve ? kDissolveMark : event.wipe;
        // The mark stands left of the box: with large icons and a box at 52 it starts at 37, over
        // the gap and the end of the box before. That is why the earlier box must be wide enough
        // as well.
        mark(ed_transition_icon(code), box.rect.left - geometry_.icon_back_off);
    }

    void add_overlay_marks(const OverlayEvent& event, const TimelineBox& box) {
        const int width = box.rect.width();
        if (!has_overlay_transition(event) || width <= geometry_.icon_width - 2) return;
        // Fades stand inside their own box and ignore the neighbour, whereas other transitions are
        // placed at the cut, like those of an EDL event.
        if (event.fades()) {
            if (width <= kFadeMarksWidth) return;
            // The icons come in pairs, incoming then outgoing, and the second kind of fade has its
            // pair two further on.
            const int first = kOverlayFadeInIcon + (event.transition == kOverlayOtherFade ? 2 : 0);
            if (event.in_length > 0) mark(first, box.rect.left);
            if (event.out_length > 0) mark(first + 1, box.rect.left + width - kOutgoingFadeMark);
            return;
        }
        if (!mark_fits_at_cut(box)) return;
        const int x = box.rect.left - geometry_.icon_back_off;
        // Codes that differ by a multiple of kOverlayWipeReversed share one icon.
        mark(ed_transition_icon(event.transition % kOverlayWipeReversed), x);
        // A bracket appears only where black meets a title. previous_black_ can be relied on here
        // because mark_fits_at_cut has already made sure that a box precedes this one.
        if (previous_black_ == event.is_black()) return;
        const bool large = geometry_.large_icons;
        // Left of the mark, where it cannot cover the label.
        const int bracket_width = large ? kLargeBracketWidth : kBracketWidth;
        const UiRect bracket = UiRect::sized({x - bracket_width - 1, top_ + geometry_.icon_top},
                                             bracket_width, large ? kLargeBracketHeight : kBracketHeight);
        model_.brackets.push_back({bracket, previous_black_});
    }

    const TimelineGeometry& geometry_;
    const TimelineWindow& window_;
    int track_;
    int top_;
    TimelineModel& model_;
    std::optional<int> run_start_;
    int last_right_ = 0;
    int previous_width_ = 0;  // of the box before, 0 when there is none
    bool previous_black_ = false;
};

// Record start 100 with play start 40 gives an offset of 60, and so does 130 with 70, so the two
// run in step. With 130 and 72 the offset is 58 and they do not. Black is never in step with
// anything.
bool same_take(const Piece& a, const Piece& b) {
    return !a.black && !b.black && a.roll == b.roll && a.source_offset == b.source_offset;
}

using LinkedPieces = std::set<std::pair<int, int>>;  // track and event

// A bar across the gap between two neighbouring rows, over the stretch that both show of one take. The upper
// piece has the bar, the lowest of a take in sync its label. Both rows run in record order without overlaps,
// so each upper piece meets only the lower pieces that share its stretch, and only those in the window count.
void link_rows(const TimelineGeometry& geometry, const TimelineWindow& window,
               const std::vector<Piece>& upper, const std::vector<Piece>& lower, int upper_track,
               TimelineModel& model, LinkedPieces& linked) {
    const int top = geometry.row_top(upper_track) + geometry.row_height + 1;
    std::size_t first = 0;  // the first lower piece that does not end before the upper piece begins
    for (const Piece& a : upper) {
        if (a.record_out <= window.start) continue;
        if (a.record_in > window.end()) break;
        while (first < lower.size() && lower[first].record_out <= a.record_in) ++first;
        // Scans with an index of its own, since a long lower piece may also lie under the next
        // upper piece and first must not pass it.
        for (std::size_t next = first; next < lower.size() && lower[next].record_in < a.record_out; ++next) {
            const Piece& b = lower[next];
            if (!same_take(a, b)) continue;
            const TimeCode from = std::max({a.record_in, b.record_in, window.start});
            const TimeCode to = std::min({a.record_out, b.record_out, window.end()});
            const int left = pixel(window, from - window.start) + kStripMargin;
            const int right = pixel(window, to - window.start) - geometry.event_gap + kStripMargin;
            if (right <= left) continue;
            model.links.push_back({left, top, right, top + geometry.row_gap - 2});
            // Only the upper piece is recorded. In three rows in step the upper two lose their
            // labels and the third keeps its text.
            linked.insert({upper_track, a.event});
        }
    }
}

}  // namespace

TimelineModel ed_timeline_model(const TimelineGeometry& geometry, const TimelineWindow& window,
                                const EdlDocument& document, const TimelineLabel& label) {
    TimelineModel model;
    std::vector<std::vector<Piece>> rows(kTrackCount);
    for (int track = 0; track < kTrackCount; ++track) {
        // Tracks beyond the geometry's count keep an empty entry, so that rows can still be
        // indexed by track.
        if (track != kOverlayTrack && track > geometry.audio_tracks) continue;
        rows[track] = pieces_of(document, track);
        RowSweep sweep(geometry, window, track, model);
        for (const Piece& piece : rows[track]) {
            // Record order allows stopping at the first piece that starts beyond the window.
            if (piece.record_in > window.end()) break;
            sweep.add(piece, label);
        }
        sweep.finish();
    }
    LinkedPieces linked;
    // The last pair is the last two audio tracks. The overlay row takes no part, as its pieces
    // carry no reel or source offset.
    for (int track = kVideoTrack; track < geometry.audio_tracks; ++track)
        link_rows(geometry, window, rows[track], rows[track + 1], track, model, linked);
    for (TimelineBox& box : model.boxes) {
        box.linked = box.track != kOverlayTrack && linked.contains({box.track, box.event});
        if (box.linked) box.label.clear();
    }
    return model;
}

TimeCode ed_timeline_snap(const EdlDocument& document, TimeCode time, int track) {
    if (track == kOverlayTrack) {
        const std::optional<int> overlay = ed_overlay_event_at(document.overlays, time);
        // The overlay found may start after the given time, and the minimum then leaves the time
        // alone: for an overlay at 80, time 90 snaps to 80 but 50 stays 50.
        return overlay ? std::min(time, document.overlays.events[*overlay].record_in) : time;
    }
    const EventIndex event = edl_event_at(document.edl, time, track);
    return event != kNoEvent ? document.edl[event].record_in : time;
}

std::string ed_timeline_event_text(const EdlEvent& event, EventIndex index, std::string_view description) {
    const bool cut = event.transition == Transition::Cut;
    const std::string_view lead = !cut ? " " : event.freeze ? "   " : "";
    constexpr size_t kLongestDescription = 30;
    const std::string text = description.empty() ? format_text("?? %d.", index)
                                                 : std::string(description.substr(0, kLongestDescription));
    return std::string(lead) + text;
}

std::string ed_timeline_overlay_text(const OverlayEvent& event, std::string_view still_label) {
    if (!has_overlay_transition(event)) return std::string(still_label);
    if (!event.fades()) return " " + std::string(still_label);
    return (event.in_length > 0 ? "   " : "") + std::string(still_label);
}

}  // namespace kestrel
