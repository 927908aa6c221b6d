/*
 * Writes a document to a slot's files and reads it back. Writing collects the mix, overlay and
 * event data in one batch that is committed together. Reading parses all of it into local values
 * and touches the document only after the last check has passed. The other functions work on the
 * same names, built from the slot number. The recover slot's names differ from the ring's, so the
 * search for snapshots does not find it.
 */
#include "edl/undo/snapshot.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "base/text.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "edl/storage/event_record.h"
#include "edl/store/normalise.h"
#include "job/file_batch.h"
#include "job/job_files.h"
#include "platform/dos/directory.h"

namespace kestrel {
namespace {

constexpr int16_t kEndRecordEvent = 0x7FFF;
constexpr uint32_t kSerialSignature = 0x4C524553;  // "SERL"

struct EndRecord {
    LeI16 event = kEndRecordEvent;
    LeU32 signature = kSerialSignature;
    LeU32 serial;
    std::array<uint8_t, 42> unused{};
};
// The end record stands where one more event record would, so a reader can step through the file
// by a single size.
static_assert(sizeof(EndRecord) == sizeof(EdlEventRecord));

std::string events_path(int slot) {
    return slot < kRecoverSlot ? format_text("UNDO\\UNDO%02d.EDL", slot) : "UNDO\\RCVR0.EDL";
}

// Track 2 of slot 3 gives UNDO2003.MIX, which fills the eight characters a DOS name may have.
std::string mix_path(int slot, int track) {
    return slot < kRecoverSlot ? format_text("UNDO\\UNDO%1d%03d.MIX", track, slot)
                               : format_text("UNDO\\RCVR%1d.MIX", track);
}

std::string overlay_path(int slot) {
    return slot < kRecoverSlot ? format_text("UNDO\\UNDO%03d.OVL", slot) : "UNDO\\RCVR0.OVL";
}

// The events file is the one that is looked for, so it is always the last to appear.
std::vector<std::string> slot_paths(int slot) {
    std::vector<std::string> paths;
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track)
        paths.push_back(mix_path(slot, track));
    paths.push_back(overlay_path(slot));
    paths.push_back(events_path(slot));
    return paths;
}

std::optional<std::vector<EdlEvent>> read_events(int slot) {
    const std::optional<Bytes> bytes = dos_read_file(events_path(slot));
    if (!bytes) return std::nullopt;
    // The bound is inclusive because a full EDL still has its end record to come. An end record at
    // count 0 gives an empty EDL, and a file that stops before any end record gives nothing.
    for (std::size_t count = 0; count <= kMaxEdlEvents; ++count) {
        const std::size_t offset = count * sizeof(EdlEventRecord);
        const std::optional<EndRecord> record = read_record<EndRecord>(*bytes, offset);
        if (!record) break;
        if (record->event == kEndRecordEvent) return edl_decode_events(ByteView(*bytes).first(offset));
    }
    return std::nullopt;
}

uint32_t read_serial(int slot) {
    std::optional<DosFile> file = DosFile::open(events_path(slot), OpenMode::Read);
    EndRecord record;
    // Only the last record is read, not the whole file. The size is compared first, since the
    // subtraction could not go below zero. The signature tells a serial number from bytes that
    // merely fill the record.
    const bool found = file && file->size() >= sizeof(record) &&
                       file->read_at(file->size() - sizeof(record), writable_bytes_of(record));
    return found && record.event == kEndRecordEvent && record.signature == kSerialSignature
               ? record.serial.get()
               : 0;
}

}  // namespace

bool edl_undo_write_slot(int slot, const EdlDocument& document, uint32_t serial) {
    if (!dos_dir_exists(kUndoDirectory) && !dos_make_dir(kUndoDirectory)) return false;
    FileBatch batch;
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        batch.add_text(mix_path(slot, track), ed_mix_text(document.mix[track].points));
    }
    batch.add_text(overlay_path(slot), ed_overlay_text(document.overlays.events));

    Bytes records = edl_encode_events(edl_events_by_time(document.edl));
    append_record(records, EndRecord{.serial = serial});
    batch.add_bytes(events_path(slot), records);
    return batch.commit();
}

bool edl_undo_read_slot(int slot, EdlDocument& document) {
    std::optional<std::vector<EdlEvent>> events = read_events(slot);
    OverlayFile overlays = ed_overlay_read(overlay_path(slot));
    if (!events || overlays.fault != OverlayFault::None) return false;

    AudioMix mix;
    // The track count is that of the document about to be replaced. Mixes beyond it are not read
    // and keep their defaults.
    for (int track = kFirstAudioTrack; track <= document.edl.audio_track_count; ++track) {
        const std::optional<std::string> text = dos_read_text(mix_path(slot, track));
        // An empty mix file counts as damage, just like a missing one.
        std::optional<MixList> list = text && !text->empty() ? ed_mix_parse(*text) : std::nullopt;
        if (!list) return false;
        mix[track] = std::move(*list);
    }
    // The editor holds no Both events, and splitting them could make more than an EDL may have.
    const auto is_both = [](const EdlEvent& event) { return event.mode == EventMode::Both; };
    if (std::any_of(events->begin(), events->end(), is_both)) return false;

    // An event without length would take up no record time, so it is dropped before the chains are
    // built.
    std::erase_if(*events, [](const EdlEvent& event) { return event.duration() <= 0; });
    edl_assign(document.edl, *events);
    // Record times are worked out again from the durations, whatever the file held. Nothing from
    // here on can make the read fail.
    edl_rebuild_record_times(document.edl);
    edl_compact(document.edl);
    document.mix = std::move(mix);
    document.overlays = std::move(overlays.list);
    return true;
}

std::vector<FoundSnapshot> edl_undo_find_snapshots() {
    std::vector<FoundSnapshot> found;
    std::array<DosStamp, kUndoSlotCount> stamps{};
    for (const FoundFile& file : dos_find("UNDO\\UNDO??.EDL")) {
        // UNDO07.EDL gives 7. A name without a number there gives -1 and is passed over, as is a
        // number beyond the ring.
        const int slot = parse_int(columns(file.name, 4, 2)).value_or(-1);
        if (slot < 0 || slot >= kUndoSlotCount) continue;
        stamps[slot] = file.stamp;
        found.push_back({slot, read_serial(slot)});
    }
    // Higher serials come first. Snapshots without one count as 0, so they follow the numbered
    // ones, and among themselves the file times decide.
    std::stable_sort(found.begin(), found.end(), [&](const FoundSnapshot& a, const FoundSnapshot& b) {
        return std::tie(a.serial, stamps[a.slot]) > std::tie(b.serial, stamps[b.slot]);
    });
    return found;
}

void edl_undo_delete_slot(int slot) {
    for (const std::string& path : slot_paths(slot)) dos_remove(path);
}

void edl_undo_rename_slot(int from, int to) {
    const std::vector<std::string> old_paths = slot_paths(from);
    const std::vector<std::string> new_paths = slot_paths(to);
    // The events file moves last. If the target was emptied beforehand, a rename that breaks off
    // leaves it without events, and reading it fails instead of giving a mixture.
    for (std::size_t i = 0; i < old_paths.size(); ++i) dos_replace(old_paths[i], new_paths[i]);
}

}  // namespace kestrel
