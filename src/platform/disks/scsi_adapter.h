// SCSI host adapters of the mailbox kind: their ports and the records that they share with a driver.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrel {

// Ports, from the adapter's base.
inline constexpr uint16_t kScsiControlPort = 0;  // reads as the status
inline constexpr uint16_t kScsiDataPort = 1;
inline constexpr uint16_t kScsiInterruptPort = 2;

inline constexpr uint8_t kScsiResetInterrupt = 0x20;

inline constexpr uint8_t kScsiStatusRefused = 0x01;
inline constexpr uint8_t kScsiStatusDataIn = 0x04;
inline constexpr uint8_t kScsiStatusDataOutFull = 0x08;
inline constexpr uint8_t kScsiStatusIdle = 0x10;

inline constexpr uint8_t kScsiFlagMailboxFilled = 0x01;
inline constexpr uint8_t kScsiFlagCommandDone = 0x04;
inline constexpr uint8_t kScsiFlagAnyInterrupt = 0x80;

enum class ScsiCommand : uint8_t { Start = 0x02, ReturnConfiguration = 0x0B, ReturnSetup = 0x0D };
enum class ScsiOperation : uint8_t { Read = 0x28, Write = 0x2A, Erase = 0x2C };

// A number of so many bytes, most significant first.
template <size_t kSize>
struct BigEndian {
    std::array<uint8_t, kSize> bytes{};

    BigEndian() = default;
    BigEndian(uint32_t value) {
        for (size_t i = kSize; i-- > 0; value >>= 8) bytes[i] = static_cast<uint8_t>(value);
    }
    operator uint32_t() const {
        uint32_t value = 0;
        for (const uint8_t byte : bytes) value = value << 8 | byte;
        return value;
    }
};

// The replies to ReturnSetup and ReturnConfiguration.
struct ScsiSetupData {
    std::array<uint8_t, 4> bus_timing{};
    uint8_t mailbox_count = 0;
    BigEndian<3> mailbox_address;
};

struct ScsiConfiguration {
    static constexpr int kFirstIrq = 9;

    uint8_t dma_channel = 0;
    uint8_t irq_bits = 0;  // bit n is IRQ 9 + n
    uint8_t own_target = 7;
};

enum class MailboxCode : uint8_t { Free = 0, Start = 1, Completed = 1, Failed = 4 };

struct ScsiMailbox {
    MailboxCode code = MailboxCode::Free;
    BigEndian<3> ccb_address;
};

struct ScsiMailboxes {
    static constexpr int kCount = 4;

    std::array<ScsiMailbox, kCount> outgoing;
    std::array<ScsiMailbox, kCount> incoming;
};
static_assert(sizeof(ScsiMailboxes) == 32);

struct ScsiCdb {
    static constexpr uint8_t kPreErased = 0x04;

    ScsiOperation operation = ScsiOperation::Read;
    uint8_t flags = 0;
    BigEndian<4> sector;
    uint8_t reserved = 0;
    BigEndian<2> count;
    uint8_t control = 0;
};

// A command control block: one request.
struct ScsiCcb {
    static constexpr int kTargetShift = 5;
    static constexpr uint8_t kCheckLength = 0x08;

    uint8_t operation = 0;
    uint8_t target_and_flags = 0;
    uint8_t cdb_length = sizeof(ScsiCdb);
    uint8_t sense_length = 0;
    BigEndian<3> data_length;
    BigEndian<3> data_address;
    BigEndian<3> link_address;
    uint8_t tag = 0;  // the driver's own
    std::array<uint8_t, 2> reserved{};
    uint8_t adapter_status = 0;
    uint8_t target_status = 0;
    ScsiCdb cdb;
};
static_assert(offsetof(ScsiCcb, tag) == 13 && offsetof(ScsiCcb, cdb) == 18 && sizeof(ScsiCcb) == 28);

// Puts the studio's adapters on the bus of the running program.
void disks_connect_scsi();

}  // namespace kestrel
