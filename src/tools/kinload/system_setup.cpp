/*
 * Builds the system block that kinload_prepare hands to the board and the catalogue. Its values
 * come from the studio's settings, the job's ks.ini through JobSettings, the disk wiring, the
 * environment and the constants here. kinload_system_block starts from an empty block and lets the
 * set_ functions fill their parts in turn. That order matters, since set_sound asks the block for
 * its frame rate after set_screens has put the video standard into it.
 */
#include "tools/kinload/system_setup.h"

#include <algorithm>

#include "base/text.h"
#include "job/settings_file.h"
#include "platform/board/sound/sound.h"
#include "platform/disks/bios_disk.h"
#include "platform/disks/wiring.h"
#include "platform/dos/directory.h"
#include "platform/machine/program.h"

namespace kestrel {
namespace {

constexpr uint16_t kReaderCardPort = 0x300;
constexpr uint16_t kFirstSerialPort = 0x3F8;
constexpr int16_t kReaderDelayFrames = 2;  // a frame is stored this long after its code was read
constexpr int16_t kCdLineLevel = 1;
constexpr int16_t kVcrSync = 1;
constexpr int kLastVideoSource = 4;
constexpr int kMostBlankedLines = 120;

// The job's ks.ini. A missing or senseless line gives the default, and numbers are held to their ranges.
class JobSettings {
public:
    // The default is clamped as well, and the limits must fit int16_t for the cast to keep the
    // value. With limits of 0 and 4, "9" gives 4 and "abc" gives the default.
    int16_t number(const std::string& key, int lowest, int highest, int standard) const {
        const std::optional<int32_t> value = parse_int(ini_value(settings_, key).value_or(""));
        return static_cast<int16_t>(std::clamp(value.value_or(standard), lowest, highest));
    }

    // Names are compared without regard to case or to blanks around them, and an unknown one falls
    // back as a missing line does.
    Resolution resolution(const std::string& key, Resolution standard) const {
        const std::string name = ini_value(settings_, key).value_or("");
        for (const Resolution resolution : kResolutions) {
            if (equals_ignoring_case(trim(name), resolution_name(resolution))) return resolution;
        }
        return standard;
    }

private:
    std::vector<IniSetting> settings_ = ini_read_settings();
};

// The prefix selects the set of lines: "Capture" reads CaptureStills, CaptureStillQuant,
// CaptureRelQuant, CaptureUQVLimit and CaptureRes.
CompressionSettings read_compression(const JobSettings& job, const std::string& prefix, Resolution standard) {
    CompressionSettings settings{
        .reference_frames =
            job.number(prefix + "Stills", 1, kMaxReferenceFrames, machine_settings().key_frame_interval),
        .intra_quantization = job.number(prefix + "StillQuant", 0, kMaxQuantization, 0),
        .inter_quantization = job.number(prefix + "RelQuant", 0, kMaxQuantization, 0),
        .ultra_qv_limit = static_cast<uint16_t>(
            job.number(prefix + "UQVLimit", kMinUltraQvLimit, kMaxUltraQvLimit, kMaxUltraQvLimit))};
    settings.set_resolution(job.resolution(prefix + "Res", standard), kResolutionRtv20);
    return settings;
}

void set_compression(CompressionTable& table, const JobSettings& job) {
    table.default_resolution_code = kResolutionRtv20;
    table.set(CompressionPurpose::Capture, read_compression(job, "Capture", Resolution::Medium));
    table.set(CompressionPurpose::Export, read_compression(job, "Export", Resolution::High));

    // An effect is never coarser than the pictures that it joins.
    CompressionSettings effects{.reference_frames =
                                    static_cast<int16_t>(machine_settings().key_frame_interval)};
    // Read back from the table, so the Capture entry has to be set before this.
    const bool ultra = table.get(CompressionPurpose::Capture).is_ultra_qv();
    effects.set_resolution(ultra ? Resolution::UltraQv : Resolution::High, kResolutionRtv20);
    table.set(CompressionPurpose::Effects, effects);
}

void set_digitiser(SystemBlock& block, const JobSettings& job) {
    block.has_capture_board = 1;
    block.capture_max_read = 32768;
    block.capture_step_bytes = 2048;
    block.audio_line_level = job.number("AudLineLevel", 1, 7, kCdLineLevel);
    block.video_source = job.number("CaptureSource", 0, kLastVideoSource, 0);
    block.sync_mode = job.number("CaptureSyncMode", 0, 1, kVcrSync);
    // The limit of 120 fits the byte, as the INT8 limits below fit theirs, so the casts lose
    // nothing.
    block.blank_top = static_cast<uint8_t>(job.number("CaptBlankTop", 0, kMostBlankedLines, 0));
    block.blank_bottom = static_cast<uint8_t>(job.number("CaptBlankBottom", 0, kMostBlankedLines, 0));
    block.vertical_start = static_cast<int8_t>(job.number("CaptVertStart", INT8_MIN, INT8_MAX, 0));
}

void set_screens(SystemBlock& block, const StudioSettings& studio) {
    block.is_pal = studio.is_pal;
    block.display_50_fields = studio.is_pal;
    // Worked out from the block's own rate, so it stays below the line that sets is_pal.
    block.rates = TimeCodeRates::at(block.frame_rate());
    block.single_screen = studio.monitors == 1;
    block.monitor_side = studio.video_monitor_on_right ? 'R' : 'L';
    block.mouse_scale_x = 8;
    block.mouse_scale_y = 8;
    block.double_click_ticks = 6;
    block.burn_in_x = 84;
    block.burn_in_y = 212;
}

// Gains run left to left, right to left, left to right, right to right.
void set_sound(SystemBlock& block, const StudioSettings& studio) {
    block.audio_channels = static_cast<int16_t>(studio.audio_channels);
    block.audio_bytes_per_frame = static_cast<int16_t>(sound_block_size(block.frame_rate()));
    std::fill(std::begin(block.playback_levels), std::end(block.playback_levels), kUnityGain);
    // Entries 0 and 3 keep each side on its own output.
    block.stereo_gains[0] = block.stereo_gains[3] = kUnityGain;
    // For mono, entries 0 and 1 send half of each side to the left, so two full signals add up to
    // unity and not to twice that.
    block.mono_gains[0] = block.mono_gains[1] = kUnityGain / 2;
}

void set_reader(SystemBlock& block, ReaderKind kind) {
    // Card and StatusPort readers are given port 0x300, the other kinds the serial port 0x3F8.
    const bool on_bus = kind == ReaderKind::Card || kind == ReaderKind::StatusPort;
    block.reader_kind = kind;
    block.reader_port = on_bus ? kReaderCardPort : kFirstSerialPort;
    block.reader_reply_port = block.reader_port;
    block.reader_address = kind == ReaderKind::SerialStream ? 'A' : 1;
    block.reader_offset = kReaderDelayFrames;
    set_field_text(block.deck_mode, "NN");
}

void set_drive(DriveTable& table, int drive, const DiskWiring& wiring) {
    table.unit[drive] = static_cast<uint8_t>(wiring.unit);
    switch (wiring.controller) {
        case DiskController::Scsi:
            // The adapter number is folded into the kind: adapter 1 gives kDriveFirstScsi + 1, and
            // its port goes into scsi_ports[1]. Several drives on one adapter write the same port
            // again.
            table.kind[drive] = static_cast<char>(kDriveFirstScsi + wiring.adapter);
            table.scsi_ports[wiring.adapter] = kScsiSlots[wiring.adapter].port;
            break;
        case DiskController::At:
            table.kind[drive] = kDriveAtDisk;
            table.unit[drive] |= kBiosFirstFixedDisk;
            break;
        case DiskController::Abios: table.kind[drive] = kDriveAbios; break;
    }
}

void set_drives(SystemBlock& block, const StudioSettings& studio) {
    for (int drive = 0; drive < kDriveCount; ++drive) {
        block.drives.kind[drive] = kDriveUnusable;
        const std::optional<DiskWiring> wiring = disks_wiring(static_cast<char>('A' + drive));
        if (!wiring) continue;
        set_drive(block.drives, drive, *wiring);
        // Overwritten at each wired drive, so the highest one stays: with A: and C: wired it ends
        // as 3, and B: keeps kDriveUnusable.
        block.last_drive = static_cast<int16_t>(drive + 1);
        // A: is bit 0, so an optical D: sets 0x8.
        if (studio.drives[drive].medium == DriveMedium::Optical) block.optical_drives |= 1u << drive;
    }
    block.buffers_in_ems = studio.stream_buffers_in_ems;
}

void set_directories(SystemBlock& block) {
    constexpr size_t kRootLength = 3;  // the drive letter, its colon and a backslash
    set_field_text(block.program_dir_text, machine_getenv("METAPATH").value_or(""));
    // In C:\HARBOUR the job is named HARBOUR, without the root.
    set_field_text(block.job_name_text, columns(sys_current_dir(), kRootLength));
    block.effects_drive = dos_current_drive();
}

}  // namespace

SystemBlock kinload_system_block() {
    const StudioSettings& studio = machine_settings();
    const JobSettings job;
    // Value-initialised, because set_drives only adds bits to optical_drives and needs it to start
    // clear.
    SystemBlock block{};
    set_screens(block, studio);
    set_sound(block, studio);
    set_reader(block, studio.reader);
    set_drives(block, studio);
    set_directories(block);
    set_digitiser(block, job);
    set_compression(block.compression, job);
    return block;
}

}  // namespace kestrel
