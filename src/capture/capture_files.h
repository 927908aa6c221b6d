// The AVS files of one record file while it is captured: made or reopened before a run, given free clusters
// that are claimed in a copy of the FAT, written by whole sectors straight to those clusters, and at the end
// given their directory, header, FAT chain and length, and entered in the catalogue again.
//
// Until the end nothing of the disk's FAT or directories changes, so that a crash during a run leaves the
// disk as it was, with the earlier frames of an appended file in place.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/avs_format.h"
#include "media/drive_map.h"
#include "media/media_names.h"

namespace kestrel {

enum class StreamIndex { Video = 0, Left = 1, Right = 2 };
inline constexpr int kStreamCount = 3;
inline constexpr std::uint32_t kMostDirectoryEntries = 163712;

// What the user chose for the record file.
struct CaptureChoice {
    int record_file = 1;
    bool video = true;
    bool audio = true;
    bool stereo = false;
    std::array<char, kStreamCount> drives = {'C', 'C', 'C'};
    std::int32_t record_from = 0;  // lowered to the files' frame count
};

struct CaptureStream {
    bool enabled = false;
    AvsKind kind = AvsKind::Video;
    MediaName name;
    char drive = 'C';
    std::string path;

    // Where the file lies on its drive.
    RawDirEntry entry;
    std::vector<std::uint16_t> chain;    // the clusters it had
    std::vector<std::uint16_t> claimed;  // free clusters it may fill
    std::vector<ExtentRun> runs;         // of both, in file order
    std::uint64_t space = 0;             // bytes

    // Writing.
    AvsFileHeader header;
    std::vector<FrameDirectoryEntry> directory;  // every frame of the file
    std::uint32_t position = 0;                  // of the next frame
    std::uint32_t previous = 0;                  // of the frame before
    std::uint32_t pending_start = 0;             // file position of pending[0], a sector boundary
    Bytes pending;
    std::uint32_t largest = 0;
    bool failed = false;  // a write did not reach the disk
};

struct CaptureFiles {
    CaptureChoice choice;
    std::array<CaptureStream, kStreamCount> streams;
    std::map<char, DriveMap> drives;
    std::int64_t frames_that_fit = 0;
    std::uint32_t stored = 0;  // frames stored in this run, in each enabled stream

    CaptureStream& stream(StreamIndex index) { return streams[static_cast<std::size_t>(index)]; }
};

// Results are 0 or a negative 16-bit code, whose text KSCAPT.ERR holds under its negation.
int cap_prepare_streams(CaptureFiles& files, const CaptureChoice& choice);

// Appends one frame to the stream: false when a write failed.
bool cap_store_frame(CaptureFiles& files, StreamIndex index, ByteView data);
// The same, and false too when the stream is out of space or directory entries: the run then ends.
bool cap_store_video(CaptureFiles& files, ByteView coded_picture);
bool cap_store_audio(CaptureFiles& files, StreamIndex channel, ByteView block);

// The frames that a stream, and all the enabled streams, can still take.
std::int64_t cap_stream_frames_left(const CaptureStream& stream);
std::int64_t cap_frames_left(const CaptureFiles& files);

// The per-stream results: 0, or a code.
std::array<int, kStreamCount> cap_finish_streams(CaptureFiles& files);

// An optical disk is written only where it has been erased. The pieces, of at most kMostErasedSectors, that
// clear `runs` after their first `skip` sectors.
inline constexpr std::uint32_t kMostErasedSectors = 8192;
std::vector<ExtentRun> cap_erase_pieces(const std::vector<ExtentRun>& runs, std::uint32_t skip);

// Free bytes of a drive, or -1 when it cannot be used.
std::int64_t cap_drive_free_bytes(char letter);

}  // namespace kestrel
