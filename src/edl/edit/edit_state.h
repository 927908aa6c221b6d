// What the edits read and change: the work itself, and the editor's cursor, buttons and marks.
// The editor's own state extends this struct. Messages go out through job/messages.h.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edl/mix/mix_list.h"
#include "edl/overlay/overlay_list.h"
#include "edl/store/chains.h"

namespace kestrel {

// All that Save and the undo snapshots hold.
struct EdlDocument {
    EdlChains edl;
    AudioMix mix;
    OverlayList overlays;

    bool operator==(const EdlDocument&) const = default;
};

enum class EditAnswer { Yes, No, Dismissed };

// What the trim panel is given, and changes. A point is a source frame; its origin is its value at first.
struct TrimPoints {
    bool overlay = false;  // the reels are stills
    int out_reel = 0;
    int in_reel = 0;
    TimeCode out_origin = 0;
    TimeCode in_origin = 0;
    TimeCode out_point = 0;  // the last frame of the outgoing event; negative when there is no such event
    TimeCode in_point = 0;   // the first frame of the incoming event

    // By how many frames each event grows.
    int32_t tail_amount() const { return out_point - out_origin; }
    int32_t head_amount() const { return in_origin - in_point; }
};

enum class TrimChoice { Cancel, Trim, Slide };

// The questions that edits ask. None redraws anything: the editor does that when a command returns.
struct EditHooks {
    std::function<EditAnswer(std::string_view title, std::string_view text)> ask_yes_no;
    std::function<bool(std::string_view title, std::string_view text)> confirm;  // Okay or Cancel
    std::function<std::optional<int>(std::string_view title, const std::vector<std::string>& lines)> pick;
    // Runs the panel; it is called again with the points it left when the user takes a trim back.
    std::function<TrimChoice(TrimPoints& points)> trim_panel;
    // Before the panel runs again after a trim taken back: its Trim button is released.
    std::function<void()> trim_apply_toggle;
};

enum class UndoAction {
    None = 0,
    NewEdl,
    LoadEdl,
    RecoverEdl,
    Record,
    Trim,
    LiftDelete,
    LiftMoveCopy,
    FlipTracks,
    Effect,
    TrimOverlay,
    RecordOverlay,
    OverlayEffect,
    InsertMixPoint,
    AdjustMixPoint,
    ClearMixToEnd,
    RemoveMixPoint,
};

constexpr int kUndoSlotCount = 20;

struct UndoSlot {
    UndoAction action = UndoAction::None;
    bool written = false;
    int edl_number = 0;
    int load = 0;  // which Load, New or Recover its EDL descends from
};

struct UndoRing {
    std::array<UndoSlot, kUndoSlotCount> slots;
    int counter = 0;  // backups since the editor started
    int oldest = 0;
    int load = 0;                    // of the EDL in memory
    std::optional<uint32_t> serial;  // of the newest snapshot on the disk, once that has been looked for
};

// A stretch taken by Move or Copy. Its mix points and overlays wait in files.
struct MoveBlock {
    std::array<std::vector<EdlEvent>, kChainCount> tracks;
    std::array<bool, kChainCount> excluded{};
    int32_t length = 0;
};

// Indexed by track: kVideoTrack, audio 1 to 6, kOverlayTrack.
template <typename T>
using PerTrack = std::array<T, kTrackCount>;

struct EditState : EdlDocument {
    int current_edl = 0;  // 0 until it has been saved
    bool changes_made = false;

    int current_source = kBlackRoll;
    TimeCode source_position = 0;
    bool source_is_still = false;
    TimeCode record_cursor = 0;

    PerTrack<bool> record_enable{};  // the track buttons
    bool follow_source = false;      // edits overwrite instead of inserting

    // What the first press of Record marked.
    PerTrack<bool> record_open{};
    PerTrack<TimeCode> record_source_in{};
    PerTrack<TimeCode> record_record_in{};
    PerTrack<int> record_reel{};
    PerTrack<bool> record_black{};  // the track only keeps sync
    EventIndex last_recorded_event = kNoEvent;

    bool lift_pending = false;
    TimeCode lift_mark = 0;
    bool move_block_held = false;
    MoveBlock move_block;
    bool trim_active = false;

    UndoRing undo;
    EditHooks hooks;
};

// The tracks with events, and the audio tracks among them, whose buttons are on, in order.
std::vector<int> edl_enabled_tracks(const EditState& state);
std::vector<int> edl_enabled_audio_tracks(const EditState& state);

bool edl_record_is_open(const EditState& state);

// Makes the source under the record cursor, on the first enabled track, the current one. Without an event
// there that is black, and the result false.
bool edl_source_at_record_cursor(EditState& state);
void edl_clamp_record_cursor(EditState& state);

// Makes an edit whole or nothing: unless it is committed, the document, the cursor and the changes flag go
// back to what they were.
class EditTransaction {
public:
    explicit EditTransaction(EditState& state);
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;
    ~EditTransaction();

    // False, and the edit is taken back at once, when the EDL has grown beyond what a table can hold.
    [[nodiscard]] bool commit();
    void roll_back();

private:
    EditState& state_;
    EdlDocument document_;
    TimeCode record_cursor_;
    bool changes_made_;
    bool finished_ = false;
};

}  // namespace kestrel
