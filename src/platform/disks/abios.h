// The advanced BIOS, as far as its fixed-disk device goes. A request runs in stages: the start routine
// begins it, and the interrupt routine carries it on after an interrupt or a stated time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/machine/memory.h"

namespace kestrel {

enum class AbiosFunction : uint16_t { LogicalIdParameters = 0x01, Read = 0x08, Write = 0x09 };

enum class AbiosCode : uint16_t {
    Done = 0,
    StageOnInterrupt = 1,
    StageOnTime = 2,
    NotMyInterrupt = 5,
    MediumError = 0x8010,
    NotReady = 0x8080,
    BadRequest = 0xC001,
    NotStarted = 0xFFFF,
};

constexpr bool is_abios_error(AbiosCode code) {
    return (static_cast<uint16_t>(code) & 0x8000) != 0;
}

struct AbiosRequest {
    uint16_t length = 128;
    uint16_t logical_id = 0;
    uint16_t unit = 0;
    AbiosFunction function = AbiosFunction::LogicalIdParameters;
    uint32_t reserved = 0;
    AbiosCode return_code = AbiosCode::NotStarted;
    uint16_t time_out = 0;

    // What LogicalIdParameters returns.
    uint8_t interrupt_level = 0;
    uint16_t unit_count = 0;

    // For Read and Write.
    LinearAddress data_address = 0;
    uint32_t block = 0;
    uint32_t wait_microseconds = 0;  // set with StageOnTime
    uint16_t block_count = 0;
};

using AbiosRoutine = void (*)(AbiosRequest& request);

struct AbiosFunctionTable {
    AbiosRoutine start = nullptr;
    AbiosRoutine interrupt = nullptr;
};

enum class AbiosDeviceId : uint16_t { Internal = 0, FixedDisk = 2 };

// One entry of the initialisation table. Logical IDs are given out in the table's order.
struct AbiosDevice {
    AbiosDeviceId id = AbiosDeviceId::Internal;
    int logical_id_count = 1;
    AbiosFunctionTable (*initialise)(uint16_t first_logical_id) = nullptr;
};

inline constexpr uint16_t kAbiosFirstLogicalId = 2;

// Nothing on a workstation without ABIOS disks.
std::optional<std::vector<AbiosDevice>> abios_initialisation_table();

}  // namespace kestrel
