// The files that carry a held block from one EDL to the next.
#include "edl/edit/move.h"
#include "edl/storage/event_record.h"
#include "job/file_batch.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr std::string_view kBlockFile = "MOVE.EDL";
constexpr std::string_view kExclusionFile = "MOVESTAT.US";

}  // namespace

// The records of all tracks follow one another without separators, and the exclusion file has one
// line per chain. Removing that file after a failed write is enough, as reloading refuses to work
// without it.
bool edl_move_block_save(const EditState& state) {
    Bytes records;
    std::string exclusions;
    for (int track = 0; track < kChainCount; ++track) {
        append_bytes(records, edl_encode_events(state.move_block.tracks[track]));
        exclusions += state.move_block.excluded[track] ? "TRUE\n" : "FALSE\n";
    }
    FileBatch batch;
    batch.add_bytes(kBlockFile, records);
    batch.add_text(kExclusionFile, exclusions);
    if (batch.commit()) return true;

    // An earlier block must not be read back in this one's place.
    dos_remove(kExclusionFile);
    return false;
}

bool edl_move_block_reload(EditState& state) {
    const auto exclusions = dos_read_lines(kExclusionFile);
    const auto records = dos_read_file(kBlockFile);
    const auto events = records ? edl_decode_events(*records) : std::nullopt;
    // Everything is checked before the state is touched, so a failure leaves the held block as it
    // was.
    if (!exclusions || std::ssize(*exclusions) != kChainCount || !events) return false;

    // The length is not in the files; it comes from the block still in memory.
    MoveBlock block{.tracks = {}, .length = state.move_block.length};
    for (int track = 0; track < kChainCount; ++track) block.excluded[track] = (*exclusions)[track] == "TRUE";
    for (const EdlEvent& event : *events) {
        // The track is found again from the event itself: audio events go by channel, all others
        // to video.
        const int track = event.mode == EventMode::Audio ? event.channel : kVideoTrack;
        // Events of excluded tracks and events without frames are dropped.
        if (!block.excluded[track] && event.duration() > 0) block.tracks[track].push_back(event);
    }
    state.move_block = std::move(block);
    state.move_block_held = true;
    return true;
}

}  // namespace kestrel
