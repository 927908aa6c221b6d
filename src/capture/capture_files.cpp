/*
 * Prepares, fills and finishes the video and audio files of one capture, moving their contents by
 * disk sector. cap_prepare_streams settles the first frame to record, joins each file's own
 * clusters and newly claimed ones into sector runs, and loads the part that is kept. The storing
 * functions then gather frames in memory and write whole sectors through those runs. Claims stay
 * in memory until cap_finish_streams writes directories and headers, links the clusters in the
 * FAT, sets the file sizes and registers the files. The steps share one CaptureFiles, with its
 * streams in the order video, left or mono audio, right audio.
 */
#include "capture/capture_files.h"

#include <algorithm>

#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/direct_disk.h"
#include "media/registration.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"

namespace kestrel {
namespace {

// Results, as 16-bit codes.
constexpr int code(std::uint16_t value) {
    // The cast reads the code as signed: 0xFF00 becomes -256. Failures are therefore negative, and
    // 0 is left for success.
    return static_cast<std::int16_t>(value);
}
constexpr int kBadRecordFile = code(0xFF00);
constexpr int kUnusableDrive = code(0xFD80);
constexpr int kWideVideoOnAtDisk = code(0xFD90);
constexpr int kMixedControllers = code(0xFDD0);
constexpr int kRawAreaOnAtDisk = code(0xFC60);
constexpr int kRawAreaSectorSize = code(0xFC50);
constexpr int kBadStatus = code(0xFEF0);
constexpr int kOtherDrive = code(0xFEE0);
constexpr int kVideoFormatMismatch = code(0xFDF0);
constexpr int kVideoNotRtv21 = code(0xFDED);
constexpr int kVideoNotRtv20 = code(0xFDEC);
constexpr int kVideoNotUltraQv = code(0xFDEE);
constexpr int kVideoPartCount = code(0xFDE0);
constexpr int kAudioFormat = code(0xFDEF);
constexpr int kAudioPartCount = code(0xFDDF);
constexpr int kStereoDrives = code(0xFDC0);
constexpr int kDriveNotOpened = code(0xFD00);
constexpr int kNoJobDirectory = code(0xFCF0);
constexpr int kNoStreamFile = code(0xFCE0);
constexpr int kNoFreeClusters = code(0xFCD0);
constexpr int kNoRoomForFrames = code(0xFCCF);
constexpr int kNothingToClaim = code(0xFCB0);
constexpr int kClaimPastEnd = code(0xFCC0);
constexpr int kAppendPastDirectory = code(0xF9E0);
constexpr int kFinishFailed = -1280;

// claim_clusters takes these clusters and bytes off the room before it shares the rest between the
// streams.
constexpr int kReservedClusters = 3;
constexpr std::int64_t kReservedBytes = 6144;
constexpr std::uint16_t kEndOfChain = 0xFFFF;
constexpr std::uint16_t kFreeCluster = 0;
// This comes to 395320 bytes. The frame that takes the waiting bytes beyond it makes
// cap_store_frame write the whole sectors.
constexpr std::size_t kWriteThreshold = 0x6B800 - 45000;
constexpr std::uint32_t kRawSectorBytes = 512;

// The stream is told by counting down from the base: kUnusableDrive is -640, so stream 2 gives
// -642.
int stream_code(int base, int stream) {
    return base - stream;
}

int header_code(AvsHeaderFault fault, int stream) {
    switch (fault) {
        case AvsHeaderFault::None: return 0;
        case AvsHeaderFault::FileMark: return stream_code(code(0xFC00), stream);
        case AvsHeaderFault::Version: return stream_code(code(0xFBF0), stream);
        case AvsHeaderFault::StreamBlockOffset:
        case AvsHeaderFault::MediaBlockOffset: return stream_code(code(0xFBE0), stream);
        case AvsHeaderFault::StreamBlockMark:
        case AvsHeaderFault::MediaBlockMark: return stream_code(code(0xFBD0), stream);
    }
    return stream_code(code(0xFC00), stream);
}

// Each audio code lies 0x40 below the video code for the same failure, as 0xFE90 does below
// 0xFED0.
int template_code(AvsWriteResult result, AvsKind kind) {
    const bool video = kind == AvsKind::Video;
    switch (result) {
        case AvsWriteResult::Written: return 0;
        case AvsWriteResult::TemplateMissing: return code(video ? 0xFED0 : 0xFE90);
        case AvsWriteResult::TemplateShort: return code(video ? 0xFEC0 : 0xFE80);
        case AvsWriteResult::CannotCreate: return code(video ? 0xFEB0 : 0xFE70);
        case AvsWriteResult::WriteFailed: return code(video ? 0xFEA0 : 0xFE60);
    }
    return code(0xFEA0);
}

std::uint32_t audio_bytes() {
    return static_cast<std::uint32_t>(system_block().audio_bytes_per_frame);
}

std::uint32_t video_budget() {
    return system_block().compression.get(CompressionPurpose::Capture).frame_budget;
}

// Counts the audio frame's header and its 4-byte directory entry along with the block. Video
// frames have no fixed size and give 0, so cap_stream_frames_left asks for audio only.
std::uint32_t stored_size(const CaptureStream& stream) {
    return stream.kind == AvsKind::Video ? 0 : audio_bytes() + kAudioFrameHeaderSize + 4;
}

// ---- Sectors of a stream's file ----

DriveMap& map_of(CaptureFiles& files, const CaptureStream& stream) {
    return files.drives.at(stream.drive);
}

// The sector that holds a byte of the file, from the start of the partition; 0 past the runs.
std::uint32_t file_sector(const CaptureStream& stream, const DriveMap& map, std::uint32_t position) {
    // Walks the runs, taking off the length of each one passed. With 512-byte sectors, position
    // 5120 is sector 10 of the file; after a run of 8 sectors, it is the third sector of the next
    // run, so a run that begins at 300 gives 302.
    std::uint32_t sector = position / map.bytes_per_sector;
    for (const ExtentRun& run : stream.runs) {
        if (sector < run.sector_count) return run.first_sector + sector;
        sector -= run.sector_count;
    }
    // Zero can stand for failure because a FAT partition begins with its boot sector, which
    // belongs to no file.
    return 0;
}

// Moves one sector at a time, since neighbouring sectors of the file may lie in different runs.
// The position has to be the start of a sector and the length a multiple of the sector size: a
// position inside a sector would be rounded down, and a short last piece would reach past the
// span. When it fails, the sectors before the failure have already been moved.
bool transfer_file(const CaptureStream& stream, const DriveMap& map, std::uint32_t position, ByteSpan bytes,
                   bool write) {
    for (std::size_t done = 0; done < bytes.size(); done += map.bytes_per_sector) {
        const std::uint32_t sector = file_sector(stream, map, position + static_cast<std::uint32_t>(done));
        const ByteSpan piece = bytes.subspan(done, map.bytes_per_sector);
        if (sector == 0) return false;
        if (!(write ? ed_rawdisk_write(map, sector, piece) : ed_rawdisk_read(map, sector, piece)))
            return false;
    }
    return true;
}

// Writes the whole sectors that are waiting; with `all`, the last part sector too, padded.
bool write_pending(CaptureFiles& files, CaptureStream& stream, bool all) {
    // The first waiting byte belongs at pending_start, which is kept at the start of a sector.
    // With 512-byte sectors and 1300 bytes waiting, 1024 are written and 276 stay; with `all`, the
    // buffer is first padded to 1536 and nothing stays.
    const DriveMap& map = map_of(files, stream);
    const std::size_t sector = map.bytes_per_sector;
    if (all) stream.pending.resize(round_up(stream.pending.size(), sector));
    const std::size_t whole = stream.pending.size() / sector * sector;
    // With nothing to write, an earlier failure is still reported.
    if (whole == 0) return !stream.failed;
    if (!transfer_file(stream, map, stream.pending_start, ByteSpan(stream.pending).first(whole), true)) {
        // The waiting bytes and pending_start stay as they are, because durable_frames measures
        // against pending_start to find which frames reached the disk.
        stream.failed = true;
        return false;
    }
    stream.pending.erase(stream.pending.begin(), stream.pending.begin() + static_cast<std::ptrdiff_t>(whole));
    stream.pending_start += static_cast<std::uint32_t>(whole);
    return true;
}

// ---- Preparation ----

int open_stream(CaptureFiles& files, int index, std::int32_t& record_from) {
    CaptureStream& stream = files.streams[static_cast<std::size_t>(index)];
    // The directory is made before the file is created in it, and find_stream_file later looks it
    // up on the disk.
    dos_make_dir(system_block().job_dir(stream.drive));
    const CatalogFileEntry& entry = rtv_file_entry(stream.name.catalog_number());
    if (entry.status == FileStatus::Absent) {
        // A new file has no frames to keep, and the streams have to start at the same frame, so
        // all of them start at 0. A file that lies there without a catalog entry is removed first.
        record_from = 0;
        dos_remove(stream.path);
        return template_code(avs_create_from_template(stream.path, stream.kind), stream.kind);
    }
    if (entry.status != FileStatus::Present) return stream_code(kBadStatus, index);
    // Recording cannot begin beyond the end of this file. The value is shared, so the shortest
    // stream sets it: a request for 500 with files of 400 and 300 frames ends at 300.
    record_from = std::min<std::int32_t>(record_from, static_cast<std::int32_t>(entry.frame_count));
    if (entry.drive_letter != stream.drive) return stream_code(kOtherDrive, index);
    if (stream.kind == AvsKind::Audio) {
        if (entry.format != kFormatRtv15) return kAudioFormat;
        return entry.part_count == 1 ? 0 : kAudioPartCount;
    }
    const int16_t resolution = system_block().compression.get(CompressionPurpose::Capture).resolution_code;
    // The format matters only when earlier frames are kept, since one file cannot hold frames of
    // two formats. From frame 0 on everything is replaced, and any format will do.
    if (record_from > 0 && resolution != kResolutionUltraQv) {
        if (entry.format != kFormatRtv20 && entry.format != kFormatRtv21) return kVideoFormatMismatch;
        if (entry.format == kFormatRtv20 && resolution == kResolutionRtv21) return kVideoNotRtv21;
        if (entry.format == kFormatRtv21 && resolution == kResolutionRtv20) return kVideoNotRtv20;
    }
    if (record_from > 0 && resolution == kResolutionUltraQv && entry.format != kFormatUltraQv) {
        return kVideoNotUltraQv;
    }
    return entry.part_count == 2 ? 0 : kVideoPartCount;
}

int find_stream_file(CaptureFiles& files, CaptureStream& stream, int index) {
    const DriveMap& map = map_of(files, stream);
    const std::string job = system_block().job_dir(stream.drive);
    if (!ed_rawdisk_find_path(map, job)) return stream_code(kNoJobDirectory, index);
    const std::optional<RawDirEntry> entry = ed_rawdisk_find_path(map, stream.path);
    // FAT data clusters are numbered from 2; a lower first cluster means that the file holds no
    // cluster at all, not even for its header.
    if (!entry || entry->first_cluster < 2) return stream_code(kNoStreamFile, index);
    const std::optional<std::vector<std::uint16_t>> chain = ed_rawdisk_chain(map, entry->first_cluster);
    if (!chain) return stream_code(kNoStreamFile, index);
    // The entry is kept for the end of the capture, when the file's size is set through it.
    stream.entry = *entry;
    stream.chain = *chain;
    return 0;
}

// Each stream of the drive takes its share of the frames that fit, in free clusters in FAT order.
int claim_clusters(CaptureFiles& files, char letter) {
    DriveMap& map = files.drives.at(letter);
    const std::int64_t free = ed_rawdisk_free_clusters(map);
    if (free == 0) return kNoFreeClusters;
    std::int64_t own_clusters = 0;
    std::int64_t per_frame = 0;
    for (CaptureStream& stream : files.streams) {
        if (!stream.enabled || stream.drive != letter) continue;
        // Clusters that the files already hold count as room too, since the capture writes over
        // them or keeps frames in them.
        own_clusters += static_cast<std::int64_t>(stream.chain.size());
        per_frame += stream.kind == AvsKind::Video ? video_budget() : audio_bytes() + 20;
    }
    // Take 102 free clusters of 4096 bytes and one owned: 100 * 4096 - 6144 = 403456 bytes. At
    // 4000 bytes for a frame of all the drive's streams, 100 frames fit.
    const std::int64_t bytes =
        (free - kReservedClusters + own_clusters) * map.cluster_bytes() - kReservedBytes;
    const std::int64_t fit = bytes / std::max<std::int64_t>(per_frame, 1);
    // The division rounds towards zero, so a shortage smaller than one frame gives 0 here and is
    // caught below, where no cluster is left to claim.
    if (fit < 0) return kNoRoomForFrames;
    // The drive with the least room limits the whole capture, while each drive shares out its
    // clusters by its own figure.
    files.frames_that_fit = std::min(files.frames_that_fit, fit);

    // The search goes on from one stream to the next without starting over. The FAT still shows
    // claimed clusters as free, so starting again at 2 would give two streams the same cluster.
    std::uint16_t cluster = 2;
    for (int index = 0; index < kStreamCount; ++index) {
        CaptureStream& stream = files.streams[static_cast<std::size_t>(index)];
        if (!stream.enabled || stream.drive != letter) continue;
        const std::int64_t per = stream.kind == AvsKind::Video ? video_budget() : audio_bytes() + 20;
        // A lone stream of 4000 bytes a frame and 100 frames needs 400000 / 4096 = 97 whole
        // clusters; with one owned it claims 96.
        const std::int64_t wanted =
            per * fit / map.cluster_bytes() - static_cast<std::int64_t>(stream.chain.size());
        // A stream whose own clusters already cover its share ends the preparation with this code.
        if (wanted <= 0) return stream_code(kNothingToClaim, index);
        for (std::int64_t taken = 0; taken < wanted; ++cluster) {
            if (cluster > map.last_cluster) return stream_code(kClaimPastEnd, index);
            if (ed_rawdisk_fat_entry(map, cluster) != kFreeCluster) continue;
            stream.claimed.push_back(cluster);
            ++taken;
        }
    }
    return 0;
}

int prepare_drive(CaptureFiles& files, char letter, int group) {
    std::optional<DriveMap> map = ed_rawdisk_open_drive(letter);
    // The FAT is read after open_stream has created the files, so that their first clusters show
    // as used. The group is the drive's place in the order of preparation, not a stream number.
    if (!map || !ed_rawdisk_read_fat(*map)) return kDriveNotOpened - group;
    files.drives.emplace(letter, std::move(*map));
    for (int index = 0; index < kStreamCount; ++index) {
        CaptureStream& stream = files.streams[static_cast<std::size_t>(index)];
        if (!stream.enabled || stream.drive != letter) continue;
        if (const int result = find_stream_file(files, stream, index); result != 0) return result;
    }
    // Claiming waits until every stream of the drive has its chain, because the room is worked out
    // from all of them together.
    return claim_clusters(files, letter);
}

void lay_out_runs(CaptureFiles& files, CaptureStream& stream) {
    const DriveMap& map = map_of(files, stream);
    // The file's own clusters come first, so the positions of existing frames still lead to their
    // old sectors and the claimed clusters extend the file at its end.
    std::vector<std::uint16_t> clusters = stream.chain;
    clusters.insert(clusters.end(), stream.claimed.begin(), stream.claimed.end());
    stream.runs = ed_rawdisk_cluster_runs(map, clusters);
    stream.space = 0;
    for (const ExtentRun& run : stream.runs)
        stream.space += std::uint64_t{run.sector_count} * map.bytes_per_sector;
}

// Reads the header and the directory of the frames kept, and sets the place of the next frame.
int open_for_writing(CaptureFiles& files, CaptureStream& stream, int index, std::int32_t record_from) {
    const DriveMap& map = map_of(files, stream);
    Bytes head(kAvsHeaderArea);
    if (!transfer_file(stream, map, 0, head, false)) return header_code(AvsHeaderFault::FileMark, index);
    AvsFileHeader header;
    const AvsHeaderFault fault = avs_parse_header(head, stream.kind, header);
    if (fault != AvsHeaderFault::None) return header_code(fault, index);
    stream.header = header;
    stream.directory.clear();
    stream.position = header.first_frame_position;
    stream.previous = 0;
    if (record_from > 0) {
        if (static_cast<std::uint32_t>(record_from) >= kMostDirectoryEntries) return kAppendPastDirectory;
        Bytes entries(std::size_t{header.frame_count} * 4);
        // Reads start at a sector, so the directory's sector is read from its beginning. A
        // directory at 10000 with 512-byte sectors is read from 9728, and its first entry lies 272
        // bytes in.
        const std::uint32_t start = header.directory_position / map.bytes_per_sector * map.bytes_per_sector;
        Bytes sectors(round_up(header.directory_position - start + entries.size(), map.bytes_per_sector));
        if (!transfer_file(stream, map, start, sectors, false)) return stream_code(kNoStreamFile, index);
        for (std::int32_t frame = 0; frame < record_from; ++frame) {
            const auto entry = read_record<LeU32>(sectors, header.directory_position - start + 4u * frame);
            stream.directory.push_back({entry ? static_cast<std::uint32_t>(*entry) : 0});
        }
        // The first frame has nothing before it to build on, so it is marked as a key frame
        // whatever its entry said.
        stream.directory[0].bits |= FrameDirectoryEntry::kKeyFrameBit;
        // When every frame is kept, the next one goes where the old directory lies; the directory
        // is held in memory and written anew at the end. Otherwise 0 marks the place as still to
        // be found, and the entry of the first dropped frame supplies it.
        stream.position =
            static_cast<std::uint32_t>(record_from) == header.frame_count ? header.directory_position : 0;
        if (stream.position == 0) {
            const auto next =
                read_record<LeU32>(sectors, header.directory_position - start + 4u * record_from);
            stream.position = next ? FrameDirectoryEntry{*next}.position() : header.directory_position;
        }
        // Each frame header carries the position of the frame before it, so the first new frame
        // has to point at the last one kept.
        stream.previous = stream.directory.back().position();
    }
    stream.pending_start = stream.position / map.bytes_per_sector * map.bytes_per_sector;
    // The next frame seldom starts on a sector boundary. The bytes before it in the same sector
    // are read back into the buffer, or the first write would replace the end of the last kept
    // frame with zeros.
    stream.pending.assign(stream.position - stream.pending_start, 0);
    if (!stream.pending.empty()) {
        Bytes sector(map.bytes_per_sector);
        if (!transfer_file(stream, map, stream.pending_start, sector, false))
            return stream_code(kNoStreamFile, index);
        std::copy_n(sector.begin(), stream.pending.size(), stream.pending.begin());
    }
    return 0;
}

void describe_streams(CaptureFiles& files, const CaptureChoice& choice) {
    // Clearing the whole state drops the drive maps, claims and directories of an earlier capture,
    // so one CaptureFiles can be used again.
    files = {};
    files.choice = choice;
    // The count starts at the directory's limit, and claim_clusters can only lower it.
    files.frames_that_fit = kMostDirectoryEntries;
    const bool mono = !(choice.audio && choice.stereo);
    const std::array<bool, kStreamCount> enabled = {choice.video, choice.audio,
                                                    choice.audio && choice.stereo};
    // The second stream is the left channel in stereo and the single channel otherwise; its index
    // is the same in both cases.
    const std::array<MediaKind, kStreamCount> kinds = {
        MediaKind::Video, mono ? MediaKind::MonoAudio : MediaKind::LeftAudio, MediaKind::RightAudio};
    for (std::size_t s = 0; s < kStreamCount; ++s) {
        CaptureStream& stream = files.streams[s];
        stream.enabled = enabled[s];
        stream.kind = s == 0 ? AvsKind::Video : AvsKind::Audio;
        stream.name = {kinds[s], choice.record_file};
        stream.drive = choice.drives[s];
        stream.path = stream.name.job_path(stream.drive);
    }
}

// A letter outside the table counts as unusable, so callers need no range check of their own
// before they compare kinds.
char drive_kind(char letter) {
    const int drive = letter - 'A';
    return drive >= 0 && drive < kDriveCount ? system_block().drives.kind[drive] : kDriveUnusable;
}

// High and UltraQV keep raw fields on the video drive for a second pass.
bool captures_raw_fields(const CaptureFiles& files) {
    return files.choice.video &&
           system_block().compression.get(CompressionPurpose::Capture).width_class == kFullWidthClass;
}

int check_choice(const CaptureFiles& files) {
    const CaptureChoice& choice = files.choice;
    if (choice.record_file < 1 || choice.record_file > 999) return kBadRecordFile;
    if (captures_raw_fields(files) && drive_kind(choice.drives[0]) == kDriveAtDisk) return kWideVideoOnAtDisk;
    for (int index = 0; index < kStreamCount; ++index) {
        const CaptureStream& stream = files.streams[static_cast<std::size_t>(index)];
        // A is 0 and B is 1, so the test for less than 2 refuses both of them. Disabled streams
        // may carry any letter.
        const int drive = stream.drive - 'A';
        if (stream.enabled &&
            (drive < 2 || drive >= kDriveCount || system_block().drives.kind[drive] == kDriveUnusable)) {
            return stream_code(kUnusableDrive, index);
        }
    }
    return 0;
}

// What the file held from the write position on was written once already: an optical disk takes it again
// only after an erase. Claimed clusters were free, and so are erased.
void erase_used_optical_space(const CaptureFiles& files, const CaptureStream& stream) {
    if (!system_block().is_optical(stream.drive)) return;
    const DriveMap& map = files.drives.at(stream.drive);
    // Only the file's own chain is erased, from the sector of pending_start on. That sector can
    // still hold the end of a kept frame, so this has to run after open_for_writing has copied
    // those bytes into the waiting buffer.
    const std::vector<ExtentRun> used = ed_rawdisk_cluster_runs(map, stream.chain);
    for (const ExtentRun& piece : cap_erase_pieces(used, stream.pending_start / map.bytes_per_sector)) {
        // The runs count sectors from the start of the partition, while the erase takes them from
        // the start of the disk. Each piece is waited for before the next is started.
        disk_scsi_erase(0, map.drive, map.partition_start + piece.first_sector,
                        static_cast<int>(piece.sector_count), map.bytes_per_sector);
        disk_wait_stream(0);
    }
    // An erase that failed is not told on its own: the run checks each of its writes.
    (void)disk_take_failure(0);
}

// The streams stream together through one kind of controller: the ABIOS and the AT disk each keep to
// themselves.
int check_controllers(const CaptureFiles& files) {
    bool abios = false;
    bool at_disk = false;
    bool other = false;
    for (const CaptureStream& stream : files.streams) {
        if (!stream.enabled) continue;
        const char kind = drive_kind(stream.drive);
        abios |= kind == kDriveAbios;
        at_disk |= kind == kDriveAtDisk;
        // All remaining kinds count as one group, so two drives of different kinds in it may be
        // used together.
        other |= kind != kDriveAbios && kind != kDriveAtDisk;
    }
    return (abios && (at_disk || other)) || (at_disk && other) ? kMixedControllers : 0;
}

// The raw fields are written in whole 512-byte sectors past the AT disk's driver.
int check_raw_area_drive(const CaptureFiles& files) {
    if (!captures_raw_fields(files)) return 0;
    const CaptureStream& video = files.streams[static_cast<std::size_t>(StreamIndex::Video)];
    if (drive_kind(video.drive) == kDriveAtDisk) return kRawAreaOnAtDisk;
    // The sector size is known only once the drive has been opened, which is why this is not
    // tested in check_choice. Raw fields imply a video stream, so its drive is in the map.
    if (files.drives.at(video.drive).bytes_per_sector != kRawSectorBytes) return kRawAreaSectorSize;
    return 0;
}

}  // namespace

std::vector<ExtentRun> cap_erase_pieces(const std::vector<ExtentRun>& runs, std::uint32_t skip) {
    std::vector<ExtentRun> pieces;
    for (const ExtentRun& run : runs) {
        // The skip is used up across the runs. With runs of 8 sectors at 100 and 10 at 300, a skip
        // of 10 passes over the first run and starts the second at 302, with 8 sectors left. Each
        // run is then cut into pieces of at most kMostErasedSectors.
        const std::uint32_t skipped = std::min(skip, run.sector_count);
        skip -= skipped;
        const std::uint32_t end = run.first_sector + run.sector_count;
        for (std::uint32_t first = run.first_sector + skipped; first < end; first += kMostErasedSectors)
            pieces.push_back({std::min(end - first, kMostErasedSectors), first});
    }
    return pieces;
}

int cap_prepare_streams(CaptureFiles& files, const CaptureChoice& choice) {
    describe_streams(files, choice);
    // The choice is checked before anything is created on a disk. Later steps return at the first
    // failure and do not undo the earlier ones, so newly created files can remain.
    if (const int result = check_choice(files); result != 0) return result;
    std::int32_t record_from = std::max(choice.record_from, 0);
    // Each file may lower record_from, so the value is final only after this loop; the headers and
    // directories are read later with the final one.
    for (int index = 0; index < kStreamCount; ++index) {
        if (!files.streams[static_cast<std::size_t>(index)].enabled) continue;
        if (const int result = open_stream(files, index, record_from); result != 0) return result;
    }
    if (choice.audio && choice.stereo && choice.drives[1] != choice.drives[2]) return kStereoDrives;
    files.choice.record_from = record_from;
    int group = 0;
    for (const CaptureStream& stream : files.streams) {
        // prepare_drive deals with all the streams of its drive at once. A second call for the
        // same letter would claim clusters again, so a drive already in the map is passed over.
        if (!stream.enabled || files.drives.contains(stream.drive)) continue;
        if (const int result = prepare_drive(files, stream.drive, group++); result != 0) return result;
    }
    for (CaptureStream& stream : files.streams) {
        if (stream.enabled) lay_out_runs(files, stream);
    }
    if (const int result = check_controllers(files); result != 0) return result;
    for (int index = 0; index < kStreamCount; ++index) {
        CaptureStream& stream = files.streams[static_cast<std::size_t>(index)];
        if (!stream.enabled) continue;
        if (const int result = open_for_writing(files, stream, index, record_from); result != 0)
            return result;
    }
    if (const int result = check_raw_area_drive(files); result != 0) return result;
    // The erase destroys old frames and so comes last, after every check that could still refuse
    // the capture.
    for (const CaptureStream& stream : files.streams) {
        if (stream.enabled) erase_used_optical_space(files, stream);
    }
    return 0;
}

// Puts the frame's header and data behind the frames before it, and sets its directory entry. False when a
// write of the frames waiting failed.
bool cap_store_frame(CaptureFiles& files, StreamIndex index, ByteView data) {
    CaptureStream& stream = files.stream(index);
    // The frame's number is the count of frames before it, kept ones included, so numbering
    // carries on when a capture is appended.
    const auto frame = static_cast<std::uint32_t>(stream.directory.size());
    const auto size = static_cast<std::uint32_t>(data.size());
    const bool video = stream.kind == AvsKind::Video;
    const std::uint32_t header_size = video ? kVideoFrameHeaderSize : kAudioFrameHeaderSize;
    Bytes header(header_size);
    avs_store_frame_header(header, stream.kind, frame, stream.previous, size);
    append_bytes(stream.pending, header);
    append_bytes(stream.pending, data);
    // The entry takes the position before it moves on below. An audio block is always marked as a
    // key frame, a picture only when its coded data says so.
    stream.directory.push_back(FrameDirectoryEntry::at(stream.position, !video || avs_is_key_picture(data)));
    if (video) stream.largest = std::max(stream.largest, size);
    stream.previous = stream.position;
    stream.position += header_size + size;
    // A false result does not take the frame back: it stays in the buffer and the directory, and
    // cap_finish_streams decides whether it is kept.
    return stream.pending.size() <= kWriteThreshold || write_pending(files, stream, false);
}

bool cap_store_video(CaptureFiles& files, ByteView coded_picture) {
    if (!cap_store_frame(files, StreamIndex::Video, coded_picture)) return false;
    const CaptureStream& stream = files.stream(StreamIndex::Video);
    // Besides the directory so far, room for 30000 more entries is held back: after 100 frames
    // that is 30100 * 4 = 120400 bytes. A false result can thus mean that the file is full,
    // although this frame was stored; the stream's failed flag tells a bad write from a full file.
    const std::uint64_t needed = (std::uint64_t{stream.directory.size()} + 30000) * 4 + stream.position;
    return stream.directory.size() < kMostDirectoryEntries && needed <= stream.space;
}

bool cap_store_audio(CaptureFiles& files, StreamIndex channel, ByteView block) {
    if (!cap_store_frame(files, channel, block)) return false;
    const CaptureStream& stream = files.stream(channel);
    // Leaves room for the directory, four more blocks of this size and 80 bytes, so the capture
    // stops before the audio file runs out.
    const std::uint64_t needed =
        std::uint64_t{stream.position} + 4ull * stream.directory.size() + 4ull * block.size() + 80;
    return needed <= stream.space;
}

std::int64_t cap_stream_frames_left(const CaptureStream& stream) {
    // Signed arithmetic matters here: a position beyond the space gives a negative room, which
    // comes out as 0 frames and not as a huge count.
    const std::int64_t room = static_cast<std::int64_t>(stream.space) - stream.position;
    const std::int64_t frames = stream.directory.size();
    // Video uses the average so far, and its budget while there is no frame. At position 1000000
    // after 100 frames a frame counts as 10000 bytes, so a room of 5000000 holds 500 more.
    const std::int64_t per_frame = stream.kind == AvsKind::Audio ? stored_size(stream)
                                   : frames > 0 ? std::max<std::int64_t>(stream.position / frames, 1)
                                                : video_budget();
    return std::max<std::int64_t>(room / per_frame, 0);
}

std::int64_t cap_frames_left(const CaptureFiles& files) {
    // The start value is also the result when no stream is enabled.
    std::int64_t left = 1'000'000'000;
    for (const CaptureStream& stream : files.streams) {
        if (stream.enabled) left = std::min(left, cap_stream_frames_left(stream));
    }
    return left;
}

std::int64_t cap_drive_free_bytes(char letter) {
    const int drive = letter - 'A';
    // -1 stands for a drive that cannot be used or read, which keeps it apart from a full drive
    // with 0. The drive is opened afresh, so clusters claimed by a prepared capture still count as
    // free.
    if (drive < 0 || drive >= kDriveCount || system_block().drives.kind[drive] == kDriveUnusable) return -1;
    std::optional<DriveMap> map = ed_rawdisk_open_drive(letter);
    if (!map || !ed_rawdisk_read_fat(*map)) return -1;
    return std::int64_t{ed_rawdisk_free_clusters(*map)} * map->cluster_bytes();
}

// ---- Finishing ----

namespace {

// Cuts the stream back to its first `count` frames. What is still to be written stays; after a failure the
// sector that the next frame begins in is read back.
void cut_to(CaptureFiles& files, CaptureStream& stream, std::size_t count) {
    // A failed stream goes on even when no frame is dropped, since its buffer has to be rebuilt
    // and its flag cleared.
    if (count >= stream.directory.size() && !stream.failed) return;
    const DriveMap& map = map_of(files, stream);
    if (count < stream.directory.size()) {
        // The first dropped frame gives the new end, so its entry is read before the directory is
        // shortened.
        stream.position = stream.directory[count].position();
        stream.directory.resize(count);
    }
    stream.previous = stream.directory.empty() ? 0 : stream.directory.back().position();
    // When the cut lies within the waiting bytes, shortening the buffer is enough; the disk holds
    // nothing of the dropped part.
    if (!stream.failed && stream.position >= stream.pending_start) {
        stream.pending.resize(stream.position - stream.pending_start);
        return;
    }
    // The cut lies in sectors already written, or the buffer could not be written. The buffer is
    // started again at the sector of the new end, with the bytes before that end read from the
    // disk as in open_for_writing.
    stream.pending_start = stream.position / map.bytes_per_sector * map.bytes_per_sector;
    stream.pending.assign(stream.position - stream.pending_start, 0);
    Bytes sector(map.bytes_per_sector);
    if (!stream.pending.empty() && transfer_file(stream, map, stream.pending_start, sector, false)) {
        std::copy_n(sector.begin(), stream.pending.size(), stream.pending.begin());
    }
    // Cleared so that the directory can be written; write_pending would otherwise go on reporting
    // the old failure.
    stream.failed = false;
}

// The frames that lie wholly before sectors that were not written.
std::size_t durable_frames(const CaptureStream& stream) {
    if (!stream.failed) return stream.directory.size();
    // Steps back from the end while a frame reaches beyond pending_start. With frames at 512, 4512
    // and 9512, an end at 14000 and pending_start at 9728, the third frame is dropped and two
    // remain.
    std::size_t count = stream.directory.size();
    std::uint32_t end = stream.position;
    while (count > 0 && end > stream.pending_start) end = stream.directory[--count].position();
    return count;
}

// After a failed write every stream keeps the frames that all of them hold on the disk.
void keep_durable_frames(CaptureFiles& files) {
    // Without a failure each stream counts its whole directory, so this also trims the streams to
    // the length of the shortest one.
    std::size_t count = kMostDirectoryEntries;
    for (const CaptureStream& stream : files.streams) {
        if (stream.enabled) count = std::min(count, durable_frames(stream));
    }
    for (CaptureStream& stream : files.streams) {
        if (stream.enabled) cut_to(files, stream, count);
    }
}

AvsFormat format_of(const CaptureStream& stream) {
    if (stream.kind == AvsKind::Audio) return avs_audio_format();
    const CompressionSettings& settings = system_block().compression.get(CompressionPurpose::Capture);
    return avs_video_format(settings.resolution_code, settings.reference_frames);
}

bool write_directory_and_header(CaptureFiles& files, CaptureStream& stream) {
    // The directory follows the last frame. Its bytes go to the buffer without moving
    // stream.position, which file_length still needs as the end of the frames.
    const std::uint32_t directory_position = stream.position;
    for (const FrameDirectoryEntry& entry : stream.directory)
        append_record(stream.pending, LeU32(entry.bits));
    if (!write_pending(files, stream, true)) return false;
    const DriveMap& map = map_of(files, stream);
    // The header is written last, so it points to the new directory only when that directory is on
    // the disk.
    Bytes head(kAvsHeaderArea);
    if (!transfer_file(stream, map, 0, head, false)) return false;
    // The template supplies every byte that capture does not set.
    avs_finish_header(head, format_of(stream), static_cast<std::uint32_t>(stream.directory.size()),
                      directory_position, AvsTemplateBytes::Kept);
    return transfer_file(stream, map, 0, head, true);
}

// The padding that write_pending adds to the last sector is not counted.
std::uint32_t file_length(const CaptureStream& stream) {
    return stream.position + 4 * static_cast<std::uint32_t>(stream.directory.size());
}

// The file keeps just the clusters that its length needs: its own first, then claimed ones.
void link_clusters(DriveMap& map, const CaptureStream& stream) {
    // 10000 bytes in clusters of 4096 need 3. At least one is kept, so the file's directory entry
    // still has a first cluster to point to.
    const std::size_t needed =
        std::max<std::size_t>(divide_rounding_up<std::size_t>(file_length(stream), map.cluster_bytes()), 1);
    std::vector<std::uint16_t> clusters = stream.chain;
    for (const std::uint16_t cluster : stream.claimed) {
        if (clusters.size() >= needed) break;
        if (ed_rawdisk_fat_entry(map, cluster) == kFreeCluster) clusters.push_back(cluster);
    }
    const std::size_t kept = std::min(needed, clusters.size());
    // With 3 clusters needed out of a chain of 5, the first two point to the next one, the third
    // ends the chain and the last two are set free. Claimed clusters that were never added need no
    // change, as their entries already say free.
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const std::uint16_t value = i + 1 < kept    ? clusters[i + 1]
                                    : i + 1 == kept ? kEndOfChain
                                                    : kFreeCluster;
        ed_rawdisk_set_fat_entry(map, clusters[i], value);
    }
}

void delete_streams(CaptureFiles& files) {
    for (const CaptureStream& stream : files.streams) {
        if (!stream.enabled) continue;
        // An optical disk's clusters are left to the file, erased, for the next capture.
        if (!system_block().is_optical(stream.drive)) dos_remove(stream.path);
        // The catalog entry goes in both cases, so the next capture finds the file absent and
        // starts it from the template.
        catalog_forget_file(stream.name.catalog_number());
    }
}

}  // namespace

std::array<int, kStreamCount> cap_finish_streams(CaptureFiles& files) {
    std::array<int, kStreamCount> results{};
    // A capture that stored nothing and kept nothing leaves no files behind. With earlier frames
    // kept, the files are finished even if nothing was added, since preparation may have shortened
    // them.
    if (files.stored == 0 && files.choice.record_from == 0) {
        delete_streams(files);
        return results;
    }
    std::array<bool, kStreamCount> written{};
    // The streams are cut to a common length before any directory is written, because the
    // directory goes straight after the last frame kept.
    keep_durable_frames(files);
    for (std::size_t s = 0; s < kStreamCount; ++s) {
        CaptureStream& stream = files.streams[s];
        if (!stream.enabled) continue;
        written[s] = write_directory_and_header(files, stream);
    }
    for (auto& [letter, map] : files.drives) {
        // The FAT is read again here, so the links are added to the table as it stands on the disk
        // now and not to the copy from the preparation.
        if (!ed_rawdisk_read_fat(map)) continue;
        for (std::size_t s = 0; s < kStreamCount; ++s) {
            if (files.streams[s].enabled && files.streams[s].drive == letter)
                link_clusters(map, files.streams[s]);
        }
        // Every copy of the FAT has to be written. If one is missing, all streams count as failed
        // and no file size is changed.
        if (ed_rawdisk_fat_write_back(map) != map.fat_count) written.fill(false);
    }
    for (std::size_t s = 0; s < kStreamCount; ++s) {
        CaptureStream& stream = files.streams[s];
        if (!stream.enabled) continue;
        // Streams are 32 codes apart: -1280, -1312 and -1344. A failed registration adds its own
        // value to the code of its stream.
        const int failed = kFinishFailed - 32 * static_cast<int>(s);
        // The size is set after the clusters are linked, so the directory entry does not promise
        // bytes that the chain cannot reach. One stream's failure does not keep the others from
        // being registered.
        if (!written[s] ||
            !ed_rawdisk_set_file_size(map_of(files, stream), stream.entry, file_length(stream))) {
            results[s] = failed;
            continue;
        }
        drives_forget();
        const RegisterResult registered = ed_fxprep_avs_file(stream.path);
        if (registered != RegisterResult::Registered) results[s] = failed + static_cast<int>(registered);
    }
    return results;
}

}  // namespace kestrel
