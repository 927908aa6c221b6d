// The 704 bytes of settings that kinload leaves in the "KsFiles!" handle. Every program works on
// a copy of its own, taken when it attaches the catalogue (media/catalog.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/timecode.h"
#include "media/compression_table.h"
#include "platform/machine/settings.h"

namespace kestrel {

inline constexpr int kScsiAdapters = 6;
inline constexpr int kBoardFonts = 6;

// Letters of DriveTable::kind. Any other letter is a drive without direct access.
inline constexpr char kDriveUnusable = 'x';
inline constexpr char kDriveAtDisk = 'm';
inline constexpr char kDriveAbios = 'a';
inline constexpr char kDriveFirstScsi = 'o';  // 'o' to 't' are host adapters 0 to 5

constexpr bool is_scsi_drive_kind(char kind) {
    return kind >= kDriveFirstScsi && kind < kDriveFirstScsi + kScsiAdapters;
}

struct TimeCodeRates {
    int16_t per_second;
    int16_t per_ten_seconds;
    LeI32 per_minute;
    LeI32 per_ten_minutes;
    LeI32 per_hour;
    LeI32 per_ten_hours;

    static TimeCodeRates at(int frames_per_second);
};

// How each drive is reached without DOS; index 0 is A:.
struct DriveTable {
    char kind[kDriveCount];
    uint8_t unit[kDriveCount];            // SCSI target, or BIOS or ABIOS unit
    uint8_t extended_links[kDriveCount];  // links from the master boot record to the partition
    uint16_t scsi_ports[kScsiAdapters];   // 0: no such adapter
};

// Bit n stands for drive 'A' + n.
using OpticalDriveMask = uint32_t;

// Board addresses of the pixel-processor routines that command packets call. The comments give
// each one's place in the system block.
struct BoardRoutines {
    LeU32 wait;           // 358: a packet's trailer, with the stop marker
    LeU32 store;          // 362: clears the first word of the node that is being left
    LeU32 jump;           // 366
    LeU32 load_operands;  // 370: a packet's head
    LeU32 reserved_1[2];
    LeU32 fill;        // 382
    LeU32 text;        // 386
    LeU32 copy;        // 390
    LeU32 scale;       // 394
    LeU32 mix;         // 398
    LeU32 mask_merge;  // 402
    LeU32 polygon;     // 406
    LeU32 overlay;     // 410
    LeU32 reserved_2[4];
    LeU32 decode[6];       // 430: by format code
    LeU32 compress_delta;  // 454
    LeU32 compress_intra;  // 458
    LeU32 copy_bitstream;  // 462
};

struct SystemBlock {
    // The board and its display.
    int16_t driver_interrupt;  // 0
    uint16_t board_port_a;     // 2
    uint16_t board_port_b;     // 4
    uint16_t board_port_d;     // 6
    uint16_t board_config_port;
    int16_t display_standard;   // 10
    int16_t has_capture_board;  // 12: the board carries the input register block
    int16_t reserved_14;
    int16_t single_screen;      // 16: the board shows 512 x 480 through the VGA screen
    int16_t alternate_display;  // 18
    uint8_t reserved_20[18];
    int16_t is_pal;             // 38
    int16_t display_50_fields;  // 40
    TimeCodeRates rates;        // 42
    uint8_t reserved_62[4];

    // Read-ahead buffers.
    LeU32 capture_max_read;        // 66
    int16_t buffers_in_ems;        // 70
    int16_t stream_buffer_handle;  // 72
    int16_t stream_buffer_pages;   // 74: pages of that handle
    int16_t reserved_76;
    LeU32 stream_buffer_base;  // 78: linear address of the first buffer
    int16_t stream_buffer_first_page;
    int16_t pages_per_video_buffer;  // 84
    uint8_t reserved_86[4];

    // The record deck and the time-code reader.
    char deck_mode[2];  // 90: 'O' first selects drop frame
    int16_t reserved_92;
    LeU32 deck_start_code;   // 94: BCD, frames in the low byte
    LeU32 deck_user_bits;    // 98
    ReaderKind reader_kind;  // 102
    uint16_t reader_port;    // 104
    int16_t reader_address;  // 106
    int16_t reader_offset;   // 108: subtracted from every code read
    int16_t reader_poll_point;
    int16_t reader_preroll;   // 112
    int16_t reader_cue_mode;  // 114
    uint8_t reserved_116[6];
    uint16_t reader_reply_port;  // 122
    uint8_t reserved_124[34];

    // Sound.
    int16_t audio_channels;         // 158: 2, 4 or 6
    int16_t audio_bytes_per_frame;  // 160
    int16_t audio_line_level;       // 162
    int16_t playback_levels[4];     // 164
    int16_t stereo_gains[4];        // 172
    int16_t mono_gains[4];          // 180
    int16_t reserved_188;

    CompressionTable compression;  // 190

    // The digitiser.
    int16_t frame_start_parity;  // 272
    int16_t video_source;        // 274
    int16_t sync_mode;           // 276: 0 camera, 1 VCR
    uint8_t blank_top;           // 278
    uint8_t blank_bottom;
    int8_t vertical_start;  // 280: bit 0 asks for PAL scaling
    uint8_t reserved_281;
    int16_t capture_step_bytes;  // 282: moved a step while capture waits for a field
    uint8_t reserved_284[8];

    // The pixel processor.
    int16_t command_geometry[4];  // 292
    int16_t processor_start;      // 300
    LeU32 command_area_start;     // 302
    LeU32 command_area_end;       // 306
    LeU32 font_address[kBoardFonts];
    int16_t font_word[kBoardFonts];  // 334
    uint8_t reserved_346[12];
    BoardRoutines routines;  // 358
    uint8_t reserved_466[12];

    // Directories and drives.
    char program_dir_text[16];  // 478
    char job_name_text[14];     // 494
    int16_t last_drive;         // 508: counted from 1, so C: is 3
    Little<OpticalDriveMask> optical_drives;
    char effects_drive;  // 514: for effect files and stills

    // The screens and the mouse.
    char monitor_side;       // 515: 'R' when the video monitor is right of the VGA screen
    int16_t monitor_offset;  // 516: VGA y = video y + this
    int16_t reserved_518;
    int16_t mouse_scale_x;       // 520
    int16_t mouse_scale_y;       // 522
    int16_t double_click_ticks;  // 524
    int16_t reserved_526;
    int16_t burn_in_x;  // 528
    int16_t burn_in_y;  // 530
    uint8_t reserved_532[66];

    DriveTable drives;  // 598
    uint8_t reserved_688[16];

    std::string program_dir() const;
    std::string job_name() const;
    std::string job_dir(char drive_letter) const;  // "D:\JOB"
    int frame_rate() const { return is_pal ? kPalRate : kNtscRate; }
    uint16_t board_port_c() const { return static_cast<uint16_t>(2 * board_port_b - board_port_a); }
    // By drive letter, in either case; what is no letter is unusable.
    char drive_kind(char letter) const;
    bool is_optical(char letter) const;
    char last_drive_letter() const { return static_cast<char>('A' + last_drive - 1); }
};

static_assert(sizeof(SystemBlock) == 704);
static_assert(offsetof(SystemBlock, is_pal) == 38);
static_assert(offsetof(SystemBlock, capture_max_read) == 66);
static_assert(offsetof(SystemBlock, deck_mode) == 90);
static_assert(offsetof(SystemBlock, reader_reply_port) == 122);
static_assert(offsetof(SystemBlock, audio_channels) == 158);
static_assert(offsetof(SystemBlock, compression) == 190);
static_assert(offsetof(SystemBlock, command_geometry) == 292);
static_assert(offsetof(SystemBlock, routines) + offsetof(BoardRoutines, decode) == 430);
static_assert(offsetof(SystemBlock, program_dir_text) == 478);
static_assert(offsetof(SystemBlock, burn_in_x) == 528);
static_assert(offsetof(SystemBlock, drives) + offsetof(DriveTable, scsi_ports) == 676);

// This program's copy. Before a successful attach it describes NTSC with no usable drive.
SystemBlock& system_block();

// Copies this program's block over the shared one, for the programs that follow.
void system_block_write_back();

}  // namespace kestrel
