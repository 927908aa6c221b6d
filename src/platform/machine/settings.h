// The studio as programs see it: the workstation that kssys.ini describes, and the host folders behind it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// Where the support files are installed; the value of METAPATH.
inline constexpr std::string_view kProgramDirectory = "C:\\KESTREL";
inline constexpr int kDriveCount = 26;

enum class DriveMedium : std::uint8_t { None, Floppy, Hard, Optical };
enum class DiskController : std::uint8_t { Scsi, At, Abios };

struct DriveSettings {
    DriveMedium medium = DriveMedium::None;
    DiskController controller = DiskController::Scsi;
    // The rest says how a missing image is made. An image that exists speaks for itself.
    int megabytes = 2047;
    int sector_size = 512;
    bool partitioned = false;
};

// The values are the reader kinds of the system block.
enum class ReaderKind : std::int16_t {
    Card = 0,
    SerialAddressed = 1,
    StatusPort = 2,
    Visca = 3,
    SerialStream = 4,
    SerialDeck = 5,  // also the record deck that the editor starts
};

struct StudioSettings {
    bool is_pal = false;
    int audio_channels = 6;  // 2, 4 or 6
    int monitors = 2;        // with 1, video shows through colour 2 of the VGA screen
    bool video_monitor_on_right = true;
    int ems_pages = 896;  // 0: no expanded-memory driver
    bool stream_buffers_in_ems = true;
    int key_frame_interval = 1;
    ReaderKind reader = ReaderKind::Card;
    // Index 0 is A:. A: and B: are floppies and C: is a hard disk in every studio. At most two drives are on
    // the AT controller. An optical drive is on SCSI, and has no image until its disk has been prepared.
    std::array<DriveSettings, kDriveCount> drives = {
        {{DriveMedium::Floppy}, {DriveMedium::Floppy}, {DriveMedium::Hard}, {DriveMedium::Hard}}};
};

const StudioSettings& machine_settings();

// Host paths, for platform/ and tools/ only.
enum class StudioFolder { Root, Exports, Printer };
std::string machine_studio_path(StudioFolder folder);
// A hard or optical drive's image file, or a floppy's folder; `drive` 0 is A:.
std::string machine_drive_path(int drive);
// The build's directory of support files (<build>/share).
std::string machine_share_path();

}  // namespace kestrel
