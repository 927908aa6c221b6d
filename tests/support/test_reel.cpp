/*
 * Builds jobs, reels, stills and scene records through the program's own writers, and rearranges
 * files on the raw disk for tests that need a certain cluster layout. make_test_job comes first,
 * as it puts in the AVS templates and enters the job directory. Video and audio both pass through
 * make_file, which creates, fills, finishes, perhaps fragments and then registers a file. Steps
 * checked by require print to stderr and abort, so callers get no result to test.
 */
#include "support/test_reel.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/board/preparation.h"
#include "job/job_files.h"
#include "media/avs_file.h"
#include "media/drive_map.h"
#include "media/registration.h"
#include "media/still_file.h"
#include "platform/board/sound/sound.h"
#include "platform/dos/directory.h"
#include "platform/dos/path.h"
#include "tools/kinload/kinload.h"

namespace kestrel {
namespace {

void require(bool succeeded, std::string_view what, std::string_view subject) {
    if (succeeded) return;
    std::cerr << "Test media: " << what << ": " << subject << "\n";
    std::abort();
}

void provide_templates() {
    dos_make_dir(kProgramDirectory);
    // A template that is already on the disk is kept, so installed support files take precedence
    // over the built-in headers.
    for (const AvsKind kind : {AvsKind::Video, AvsKind::Audio}) {
        const std::string path = dos_support_path(avs_template_name(kind));
        require(dos_file_exists(path) || dos_write_file(path, avs_header_template(kind)), "cannot write",
                path);
    }
}

void register_file(const std::string& path) {
    const RegisterResult result = ed_fxprep_avs_file(path);
    require(result == RegisterResult::Registered, register_result_text(result), path);
}

template <typename MakeFrame>
void make_file(const MediaName& name, const TestReel& reel, const AvsFormat& format, MakeFrame make_frame) {
    const std::string path = name.job_path(reel.drive);
    AvsWriter writer;
    require(writer.create(path, format) == AvsWriteResult::Written, "cannot create", path);
    for (int frame = 0; frame < reel.frames; ++frame)
        require(writer.append(make_frame(frame)), "cannot write", path);
    require(writer.finish(), "cannot finish", path);
    // This has to come before registration: fragmenting moves clusters, and a file whose clusters
    // have moved must be registered again.
    if (reel.fragmented) fragment_file(path);
    register_file(path);
}

void make_video(const MediaName& name, const TestReel& reel, int mark_reel) {
    CompressionSettings settings{.reference_frames = static_cast<int16_t>(reel.key_frame_interval)};
    settings.set_resolution(reel.resolution, kResolutionRtv20);
    const CompressionBlock block = dvi_compression_block(settings);
    // Zero means a picture for each frame. With 90 frames and 30 distinct pictures, frame 75 uses
    // coded[75 % 30], which is picture 15.
    const int distinct = reel.distinct_pictures > 0 ? reel.distinct_pictures : reel.frames;
    PictureEncoder encoder;
    std::vector<Bytes> coded;
    make_file(name, reel, avs_video_format(settings.resolution_code, settings.reference_frames),
              [&](int frame) {
                  // Pictures are coded when first asked for and kept, so frames must come in order
                  // from 0; make_file does this. The view that is returned is written by append
                  // before another push_back can make the vector grow.
                  if (frame < distinct) {
                      const Picture picture = marked_picture({mark_reel, frame});
                      coded.push_back(settings.is_ultra_qv() ? encode_ultra_picture(picture.planes())
                                                             : encoder.encode(picture.planes(), block));
                  }
                  return ByteView(coded[frame % distinct]);
              });
}

void make_audio(const MediaName& name, const TestReel& reel) {
    AvsFormat format = avs_audio_format();
    format.left_level = format.right_level = static_cast<uint16_t>(reel.sound_level);
    const auto block = [&](int frame) {
        return mu_law_encode(
            marked_sound(frame, reel.click_interval, static_cast<int>(format.bytes_per_frame)));
    };
    // Two coded blocks serve the whole file: block 0 for frames that are multiples of the
    // interval, block 1 for the others. With an interval of 10, frames 0, 10 and 20 get the first.
    // The interval is a divisor here and so must not be 0.
    const Bytes click = block(0);
    const Bytes other = block(1);
    make_file(name, reel, format,
              [&](int frame) { return ByteView(frame % reel.click_interval == 0 ? click : other); });
}

void swap_clusters(const DriveMap& map, uint16_t a, uint16_t b) {
    const uint32_t sector_a = ed_rawdisk_cluster_sector(map, a);
    const uint32_t sector_b = ed_rawdisk_cluster_sector(map, b);
    Bytes bytes_a(map.cluster_bytes());
    Bytes bytes_b(map.cluster_bytes());
    // Both clusters are read before either is written, so neither content is lost, and && stops at
    // the first step that fails.
    require(ed_rawdisk_read(map, sector_a, bytes_a) && ed_rawdisk_read(map, sector_b, bytes_b) &&
                ed_rawdisk_write(map, sector_a, bytes_b) && ed_rawdisk_write(map, sector_b, bytes_a),
            "cannot swap", "clusters");
}

void copy_cluster(const DriveMap& map, uint16_t from, uint16_t to) {
    Bytes bytes(map.cluster_bytes());
    require(ed_rawdisk_read(map, ed_rawdisk_cluster_sector(map, from), bytes) &&
                ed_rawdisk_write(map, ed_rawdisk_cluster_sector(map, to), bytes),
            "cannot copy", "a cluster");
}

}  // namespace

void make_test_job(std::string_view name) {
    provide_templates();
    // Going down through the letters leaves the lowest hard drive current at the end, and the job
    // files below are made from there. Drive index 2 gives 'C', and so C:\JOB for the default
    // name.
    for (int drive = kDriveCount - 1; drive >= 0; --drive) {
        if (machine_settings().drives[drive].medium != DriveMedium::Hard) continue;
        const auto letter = static_cast<char>('A' + drive);
        const std::string directory = letter + (":\\" + std::string(name));
        dos_make_dir(directory);
        require(dos_change_dir(directory) && dos_set_drive(letter), "cannot enter", directory);
    }
    require(job_create_files("") && kinload_prepare(), "cannot prepare", name);
}

void make_test_reel(const TestReel& reel) {
    if (reel.has_video) make_video({MediaKind::Video, reel.number}, reel, reel.number);
    if (reel.sound == TestSound::Mono) make_audio({MediaKind::MonoAudio, reel.number}, reel);
    if (reel.sound == TestSound::Stereo) {
        make_audio({MediaKind::LeftAudio, reel.number}, reel);
        make_audio({MediaKind::RightAudio, reel.number}, reel);
    }
}

void make_test_effect(int number, int frames, char drive) {
    // Effect 3 carries mark 503, which keeps its pictures apart from those of reel 3.
    make_video({MediaKind::Effect, number}, {.frames = frames, .drive = drive}, kEffectMarkBase + number);
}

void make_test_still(int number, const Picture& picture, std::string_view label, char drive) {
    const auto still = std::make_unique<StillImageFile>(StillImageFile{picture.y, picture.u, picture.v});
    still->descriptor.set_label(label);
    const std::string path = MediaName{MediaKind::Still, number}.job_path(drive);
    require(still_save(path, *still), "cannot write", path);
    register_file(path);
}

void fragment_file(std::string_view path) {
    // The first character picks the drive, so the path must be a full one that begins with its
    // letter.
    std::optional<DriveMap> map = ed_rawdisk_open_drive(path[0]);
    const std::optional<RawDirEntry> entry = map ? ed_rawdisk_find_file(*map, path) : std::nullopt;
    // This also catches a drive that did not open, since the entry is then empty too; the map may
    // be dereferenced from here on.
    require(entry.has_value(), "cannot find", path);
    std::vector<uint16_t> chain = ed_rawdisk_chain(*map, entry->first_cluster).value();
    // Contents and chain positions are exchanged together, so the file still reads the same. A
    // chain of 10, 11, 12, 13, 14 becomes 10, 14, 13, 12, 11. Starting at 1 keeps the first
    // cluster, so the directory entry stays right. Chains of one or two clusters do not change.
    for (size_t low = 1, high = chain.size() - 1; low < high; ++low, --high) {
        swap_clusters(*map, chain[low], chain[high]);
        std::swap(chain[low], chain[high]);
    }
    // Links the clusters in their new order: each entry names the next cluster, and the last one
    // gets the end mark.
    for (size_t i = 0; i < chain.size(); ++i) {
        ed_rawdisk_set_fat_entry(*map, chain[i], i + 1 < chain.size() ? chain[i + 1] : kFatEnd);
    }
    // The result is compared with the number of FAT copies, so a write that reaches only some of
    // them counts as a failure.
    require(ed_rawdisk_fat_write_back(*map) == map->fat_count, "cannot write the FAT of", path);
}

void move_to_clusters(std::string_view path, uint16_t first_cluster) {
    std::optional<DriveMap> map = ed_rawdisk_open_drive(path[0]);
    const std::optional<RawDirEntry> entry = map ? ed_rawdisk_find_path(*map, path) : std::nullopt;
    require(entry.has_value(), "cannot find", path);
    const std::vector<uint16_t> chain = ed_rawdisk_chain(*map, entry->first_cluster).value();
    for (size_t i = 0; i < chain.size(); ++i) {
        const auto to = static_cast<uint16_t>(first_cluster + i);
        // Each target must be free at the moment of its copy. As source clusters are freed on the
        // way, a move to an overlapping range below works: 10, 11, 12 can go to 9, 10, 11. A move
        // of the same chain to 11 aborts at once, because 11 is still in use.
        require(ed_rawdisk_fat_entry(*map, to) == kFatFree, "no room at", std::to_string(to));
        copy_cluster(*map, chain[i], to);
        ed_rawdisk_set_fat_entry(*map, chain[i], kFatFree);
        ed_rawdisk_set_fat_entry(*map, to, i + 1 < chain.size() ? static_cast<uint16_t>(to + 1) : kFatEnd);
    }
    // The directory entry still names the old first cluster. Its sector is read, only that field
    // is replaced, and the sector is written back, so the neighbouring entries keep their bytes.
    Bytes sector(map->bytes_per_sector);
    require(ed_rawdisk_read(*map, entry->sector, sector) &&
                write_record(sector, entry->offset + offsetof(FatDirEntry, first_cluster),
                             LeU16(first_cluster)) &&
                ed_rawdisk_write(*map, entry->sector, sector),
            "cannot move the entry of", path);
    require(ed_rawdisk_fat_write_back(*map) == map->fat_count, "cannot write the FAT of", path);
}

void log_test_takes(std::span<const SceneRecord> takes) {
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild);
    require(scenes.has_value(), "cannot open", "the scene table");
    // A result of 0 from log_write_scene is taken as failure, and the message names the scene
    // number of the record.
    for (const SceneRecord& take : takes)
        require(log_write_scene(*scenes, take) != 0, "cannot log", format_text("take %d", take.scene));
    require(scenes->close(), "cannot close", "the scene table");
}

void log_test_takes(int count) {
    std::vector<SceneRecord> takes;
    // Scene 3 plays from frame 30 to 35: the starts are ten frames apart and each take is five
    // long.
    for (int scene = 1; scene <= count; ++scene) {
        takes.push_back({.roll = 1,
                         .scene = scene,
                         .take = "1",
                         .description = format_text("Take %d", scene),
                         .play_in = 10 * scene,
                         .play_out = 10 * scene + 5});
    }
    log_test_takes(takes);
}

}  // namespace kestrel
