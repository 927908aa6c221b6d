/*
 * Puts media files into the catalogue, so that they can be read without DOS. A file is looked up
 * in the raw directory, its cluster runs go into the extent table, and its entry is written with
 * the status Registering. The header is read after that, because rtv_read_file_bytes is given just
 * the catalogue number and so needs the entry and its extents in place. The status becomes Present
 * once the checks have passed. A single path can be registered, or a whole job drive by drive,
 * with the refusals collected in a list.
 */
#include "media/registration.h"

#include <algorithm>

#include "base/text.h"
#include "media/avs_format.h"
#include "media/catalog.h"
#include "media/direct_disk.h"
#include "media/drive_map.h"
#include "media/frame_lookup.h"
#include "media/still_file.h"
#include "platform/dos/directory.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

std::optional<uint8_t> format_of_resolution(int resolution_code) {
    switch (resolution_code) {
        case kResolutionRtv15: return kFormatRtv15;
        case kResolutionRtv20: return kFormatRtv20;
        case kResolutionRtv21: return kFormatRtv21;
        case kResolutionUltraQv: return kFormatUltraQv;
        default: return std::nullopt;
    }
}

// Whether a sound FrameHeader stands there, of that frame, and the frame ends within the frame data.
bool frame_is_sound(int file, uint32_t frame, uint32_t position) {
    // The header's length depends on the number of parts, so describe_frames must have set
    // part_count, and end_position too, before it calls this.
    const CatalogFileEntry& entry = rtv_file_entry(file);
    Bytes bytes(frame_header_size(entry.part_count));
    if (!rtv_read_file_bytes(file, position, bytes)) return false;
    const std::optional<FrameHeader> header = avs_parse_frame_header(bytes, entry.part_count);
    return header && header->frame_number == frame &&
           position + bytes.size() + header->data_size() <= entry.end_position;
}

// Needs at least one frame: with a frame_count of 0, last_frame would wrap round to the largest
// 32-bit number. The caller turns such files away first.
RegisterResult describe_frames(int file, const AvsFileHeader& header) {
    CatalogFileEntry& entry = rtv_file_entry(file);
    entry.frame_count = header.frame_count;
    entry.part_count = static_cast<uint8_t>(avs_part_count(header.format.kind));
    entry.first_frame_position = header.first_frame_position;
    entry.end_position = header.end_position;
    entry.directory_position = header.directory_position;

    const uint32_t last_frame = header.frame_count - 1;
    // Only the directory's last entry is read. For 300 frames that is entry 299, at
    // directory_position + 299 * sizeof(last).
    FrameDirectoryEntry last;
    if (!rtv_read_file_bytes(file, header.directory_position + last_frame * sizeof(last),
                             writable_bytes_of(last))) {
        return RegisterResult::Truncated;
    }
    entry.last_frame_position = last.position();
    // Two frames stand for the whole file. In a file of one frame both calls look for frame 0,
    // once where the header puts it and once where the directory does.
    const bool sound = frame_is_sound(file, 0, header.first_frame_position) &&
                       frame_is_sound(file, last_frame, last.position());
    return sound ? RegisterResult::Registered : RegisterResult::BadFrameHeader;
}

// The order of the tests matters: frame count and file size are checked before describe_frames,
// which counts back from frame_count and reads at positions that the header gives.
RegisterResult ed_fxprep_read_avs_header(int file, AvsKind kind, uint32_t file_size) {
    Bytes bytes(std::min<size_t>(file_size, kAvsHeaderArea));
    if (!rtv_read_file_bytes(file, 0, bytes)) return RegisterResult::Truncated;
    AvsFileHeader header;
    const AvsHeaderFault fault = avs_parse_header(bytes, kind, header);
    if (fault == AvsHeaderFault::Version) return RegisterResult::BadVersion;
    if (fault != AvsHeaderFault::None) return RegisterResult::BadSignature;
    if (header.frame_count == 0) return RegisterResult::NoFrames;
    if (!header.fits_in(file_size)) return RegisterResult::Truncated;
    if (const RegisterResult result = describe_frames(file, header); result != RegisterResult::Registered)
        return result;

    CatalogFileEntry& entry = rtv_file_entry(file);
    if (kind == AvsKind::Audio) {
        entry.left_level = static_cast<uint8_t>(header.format.left_level);
        entry.right_level = static_cast<uint8_t>(header.format.right_level);
        return RegisterResult::Registered;
    }
    // An unknown code leaves format at 0 and refuses the file, although its frame fields are
    // filled in by then; register_file sets frame_count back to 0.
    const std::optional<uint8_t> format = format_of_resolution(header.format.resolution_code);
    entry.format = format.value_or(0);
    return format ? RegisterResult::Registered : RegisterResult::UnknownFormat;
}

RegisterResult ed_fxprep_read_still_header(int file, uint32_t file_size) {
    StillDescriptor descriptor;
    // The descriptor lies behind the picture, at byte 69120, so a still needs at least 69156
    // bytes. A longer file passes.
    if (file_size < sizeof(StillImageFile) ||
        !rtv_read_file_bytes(file, kStillPictureBytes, writable_bytes_of(descriptor))) {
        return RegisterResult::Truncated;
    }
    if (!descriptor.has_signature()) return RegisterResult::BadSignature;
    still_describe_entry(rtv_file_entry(file), descriptor);
    return RegisterResult::Registered;
}

// Gives the index of the first.
std::optional<uint32_t> append_extents(const DriveMap& map, const std::vector<ExtentRun>& runs) {
    const uint32_t first = catalog_next_free_extent();
    // Room is needed for the runs and one empty entry behind them. Three runs from index 10 take
    // 10 to 12, the empty entry takes 13 and the next file starts at 14, so 13 must still be below
    // kCatalogExtents.
    if (first + runs.size() >= kCatalogExtents) return std::nullopt;
    uint32_t index = first;
    // Runs count sectors from the start of the partition, so its own start is added: sector 100 in
    // a partition that starts at 63 is stored as 163.
    for (const ExtentRun& run : runs)
        rtv_index_entry(index++) = {run.sector_count, run.first_sector + map.partition_start};
    rtv_index_entry(index++) = {};
    catalog_set_next_free_extent(index);
    return first;
}

// Left and mono files share the base 1000, so file 7 of either kind is entry 1007, and this letter
// tells them apart. Kinds without sound get 0.
char audio_kind_of(const MediaName& name) {
    if (name.kind == MediaKind::LeftAudio) return 'L';
    return name.is_audio() ? 'M' : 0;
}

// Refusals up to the full extent table leave the old entry as it was; later ones come after it has
// been overwritten. register_file copes with both.
RegisterResult enter_file(const DriveMap& map, const MediaName& name, const RawDirEntry& file) {
    const auto letter = static_cast<char>('A' + map.drive);
    const std::optional<std::vector<ExtentRun>> runs = ed_rawdisk_file_runs(map, file.first_cluster);
    if (!runs) return RegisterResult::BadChain;
    if (system_block().buffers_in_ems && system_block().drive_kind(letter) == kDriveAtDisk) {
        return RegisterResult::AtDiskWithEmsBuffers;
    }
    if (map.bytes_per_sector != 512 && map.bytes_per_sector != 1024) return RegisterResult::BadSectorSize;
    const std::optional<uint32_t> first_extent = append_extents(map, *runs);
    if (!first_extent) return RegisterResult::ExtentTableFull;

    const int number = name.catalog_number();
    rtv_file_entry(number) = {.status = FileStatus::Registering,
                              .audio_kind = audio_kind_of(name),
                              .first_extent = *first_extent,
                              .drive = static_cast<uint16_t>(map.drive),
                              .sector_size = map.bytes_per_sector,
                              .drive_letter = letter};
    if (name.kind == MediaKind::Still) return ed_fxprep_read_still_header(number, file.size);
    return ed_fxprep_read_avs_header(number, name.is_audio() ? AvsKind::Audio : AvsKind::Video, file.size);
}

RegisterResult register_file(const DriveMap& map, const MediaName& name, std::string_view path) {
    const std::optional<RawDirEntry> file = ed_rawdisk_find_file(map, path);
    if (!file) return RegisterResult::NotFound;
    const RegisterResult result = enter_file(map, name, *file);
    CatalogFileEntry& entry = rtv_file_entry(name.catalog_number());
    if (result == RegisterResult::Registered) {
        entry.status = FileStatus::Present;
    } else {
        // Whatever the entry held before, its sectors may belong to another file by now.
        entry.frame_count = 0;
        // The status can still be Present here if enter_file gave up before it replaced the entry.
        // Any other status is kept.
        if (entry.status == FileStatus::Present) entry.status = FileStatus::Registering;
    }
    return result;
}

// A job directory whose chain comes back on itself cannot be listed, so none of its files could be named.
bool job_directory_is_sound(const DriveMap& map, std::string_view directory) {
    const std::optional<RawDirEntry> entry = ed_rawdisk_find_path(map, directory);
    return !entry || ed_rawdisk_chain(map, entry->first_cluster).has_value();
}

void register_drive(char letter, std::vector<RefusedFile>& refused) {
    const std::string directory = system_block().job_dir(letter);
    std::optional<DriveMap> map = ed_rawdisk_open_drive(letter);
    // Without a map the chain cannot be checked, but the listing still goes on, so that each media
    // file of the drive is refused by name, as BadDrive or NumberTaken.
    if (map && !job_directory_is_sound(*map, directory)) {
        refused.push_back({directory, RegisterResult::BadChain});
        return;
    }
    for (const FoundFile& file : dos_find(dos_join_path(directory, "*.*"))) {
        const std::optional<MediaName> name = media_parse_name(file.name);
        if (!name) continue;
        const std::string path = name->job_path(letter);
        RegisterResult result = RegisterResult::BadDrive;
        // Tested first, so that a Present entry is not replaced. If REEL007.AVS lies on D: and E:,
        // the one on D: is registered and the one on E: refused; if the first fails its checks,
        // the second gets its turn.
        if (rtv_file_entry(name->catalog_number()).status == FileStatus::Present) {
            result = RegisterResult::NumberTaken;
        } else if (map) {
            result = register_file(*map, *name, path);
        }
        if (result != RegisterResult::Registered) refused.push_back({path, result});
    }
}

}  // namespace

// Unlike the job run, this replaces an entry that is already Present, so a file can be registered
// again after it has changed.
RegisterResult ed_fxprep_avs_file(std::string_view path) {
    const std::optional<MediaName> name = media_parse_name(path);
    // path[0] is taken as the drive letter below, which makes sense only if a colon follows it.
    if (!name || columns(path, 1, 1) != ":") return RegisterResult::BadName;
    const std::optional<DriveMap> map = ed_rawdisk_open_drive(path[0]);
    return map ? register_file(*map, *name, path) : RegisterResult::BadDrive;
}

std::vector<RefusedFile> catalog_register_job() {
    std::vector<RefusedFile> refused;
    for (char letter = kFirstHardDrive; letter <= system_block().last_drive_letter(); ++letter) {
        if (system_block().drive_kind(letter) != kDriveUnusable) register_drive(letter, refused);
    }
    disk_release_hooks();
    return refused;
}

std::string_view register_result_text(RegisterResult result) {
    switch (result) {
        case RegisterResult::Registered: return "registered";
        case RegisterResult::BadName: return "not the name of a media file";
        case RegisterResult::BadDrive: return "the drive cannot be read directly";
        case RegisterResult::NotFound: return "missing or empty";
        case RegisterResult::BadChain: return "too fragmented, or its cluster chain is broken";
        case RegisterResult::NumberTaken: return "another file has the same number";
        case RegisterResult::BadSectorSize: return "the drive's sectors are not of 512 or 1024 bytes";
        case RegisterResult::AtDiskWithEmsBuffers:
            return "an AT disk needs stream buffers in conventional memory";
        case RegisterResult::ExtentTableFull: return "the catalogue is full";
        case RegisterResult::BadSignature: return "not a file of this kind";
        case RegisterResult::BadVersion: return "unknown header version";
        case RegisterResult::Truncated: return "truncated or unreadable";
        case RegisterResult::NoFrames: return "it holds no frames";
        case RegisterResult::BadFrameHeader: return "its first or last frame is damaged";
        case RegisterResult::UnknownFormat: return "unknown video format";
    }
    return {};
}

}  // namespace kestrel
