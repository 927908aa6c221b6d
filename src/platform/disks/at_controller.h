// The AT fixed-disk controller: its task file, its data port and one interrupt a sector.
#pragma once

#include <cstdint>

namespace kestrel {

inline constexpr int kAtDiskIrq = 14;

inline constexpr uint16_t kAtDataPort = 0x1F0;
inline constexpr uint16_t kAtTaskFilePort = 0x1F1;  // the six bytes of AtTaskFile
inline constexpr uint16_t kAtDriveHeadPort = 0x1F6;
inline constexpr uint16_t kAtCommandPort = 0x1F7;  // reads as the status
inline constexpr uint16_t kAtControlPort = 0x3F6;

inline constexpr uint8_t kAtStatusError = 0x01;
inline constexpr uint8_t kAtStatusDataRequest = 0x08;
inline constexpr uint8_t kAtStatusSeekComplete = 0x10;
inline constexpr uint8_t kAtStatusWriteFault = 0x20;
inline constexpr uint8_t kAtStatusReady = 0x40;
inline constexpr uint8_t kAtStatusBusy = 0x80;

// Every disk on the controller has this shape, with as many cylinders as it needs.
inline constexpr uint32_t kAtHeads = 16;
inline constexpr uint32_t kAtSectorsPerTrack = 63;

enum class AtCommand : uint8_t { Read = 0x20, Write = 0x30 };

struct AtTaskFile {
    static constexpr uint8_t kFixedBits = 0xA0;
    static constexpr uint8_t kSecondDisk = 0x10;
    static constexpr uint8_t kHeadMask = 0x0F;

    uint8_t precompensation = 0;
    uint8_t count = 0;
    uint8_t sector = 0;  // from 1
    uint8_t cylinder_low = 0;
    uint8_t cylinder_high = 0;
    uint8_t drive_head = kFixedBits;
};

// Puts the controller on the bus of the running program.
void disks_connect_at();

}  // namespace kestrel
