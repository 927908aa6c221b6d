#include "platform/disks/at_controller.h"

#include <algorithm>

#include "base/bytes.h"
#include "platform/disks/trouble.h"
#include "platform/disks/wiring.h"
#include "platform/dos/sectors.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kPortCount = 8;
constexpr uint8_t kIdle = kAtStatusReady | kAtStatusSeekComplete;

// The whole request is buffered: the image is read before the first sector goes out, and written after the
// last has come in.
class AtController : public PortDevice {
public:
    AtController() {
        machine_claim_ports(kAtDataPort, kPortCount, *this);
        machine_claim_ports(kAtControlPort, 1, *this);
    }

    uint8_t read8(uint16_t port) override { return port == kAtCommandPort ? status_ : 0; }

    void write8(uint16_t port, uint8_t value) override {
        if (port == kAtCommandPort) {
            start(static_cast<AtCommand>(value));
        } else if (port >= kAtTaskFilePort && port <= kAtDriveHeadPort) {
            writable_bytes_of(task_)[port - kAtTaskFilePort] = value;
            status_ = kIdle;
        }
    }

    void read_block(uint16_t port, ByteSpan data) override {
        if (!offers_sector(port, AtCommand::Read, data.size())) return std::fill(data.begin(), data.end(), 0);
        std::copy_n(buffer_.begin() + moved_, data.size(), data.begin());
        moved_ += data.size();
        if (moved_ < buffer_.size()) return interrupt(kIdle | kAtStatusDataRequest);
        status_ = kIdle;
    }

    void write_block(uint16_t port, ByteView data) override {
        if (!offers_sector(port, AtCommand::Write, data.size())) return;
        std::copy(data.begin(), data.end(), buffer_.begin() + moved_);
        moved_ += data.size();
        if (moved_ < buffer_.size()) return interrupt(kIdle | kAtStatusDataRequest);
        access_disk_later();
    }

private:
    bool offers_sector(uint16_t port, AtCommand command, size_t size) const {
        return port == kAtDataPort && command == command_ && (status_ & kAtStatusDataRequest) != 0 &&
               size == sector_size_;
    }

    void start(AtCommand command) {
        command_ = command;
        trouble_ = disks_take_trouble();
        const bool known = command == AtCommand::Read || command == AtCommand::Write;
        if (!known || trouble_ == DiskTrouble::Refused || !select_sectors()) {
            interrupt(kIdle | kAtStatusError);
        } else if (command == AtCommand::Write) {
            status_ = kIdle | kAtStatusDataRequest;
        } else {
            access_disk_later();
        }
    }

    bool select_sectors() {
        const int unit = (task_.drive_head & AtTaskFile::kSecondDisk) != 0 ? 1 : 0;
        drive_ = disks_drive_at({DiskController::At, 0, unit});
        const std::optional<DiskGeometry> disk = drive_ ? dos_disk_geometry(*drive_) : std::nullopt;
        if (!disk || task_.count == 0 || task_.sector == 0 || task_.sector > kAtSectorsPerTrack) return false;
        const uint32_t cylinder = task_.cylinder_high << 8 | task_.cylinder_low;
        const uint32_t track = cylinder * kAtHeads + (task_.drive_head & AtTaskFile::kHeadMask);
        first_sector_ = track * kAtSectorsPerTrack + task_.sector - 1;
        sector_size_ = disk->bytes_per_sector;
        buffer_.resize(task_.count * sector_size_);
        moved_ = 0;
        return true;
    }

    void access_disk_later() {
        if (trouble_ == DiskTrouble::NoAnswer) {
            status_ = kIdle;
            return;
        }
        status_ = kAtStatusBusy;
        machine_schedule(disks_latency(), [this] { interrupt(access_disk()); });
    }

    // Gives the status that follows.
    uint8_t access_disk() {
        const bool healthy = drive_ && trouble_ == DiskTrouble::None;
        if (command_ == AtCommand::Write) {
            const bool written = healthy && dos_disk_write(*drive_, first_sector_, buffer_);
            return written ? kIdle : kIdle | kAtStatusWriteFault | kAtStatusError;
        }
        const bool read = healthy && dos_disk_read(*drive_, first_sector_, buffer_);
        return kIdle | (read ? kAtStatusDataRequest : kAtStatusError);
    }

    void interrupt(uint8_t status) {
        status_ = status;
        machine_raise_irq(kAtDiskIrq);
    }

    AtTaskFile task_;
    AtCommand command_ = AtCommand::Read;
    DiskTrouble trouble_ = DiskTrouble::None;
    uint8_t status_ = kIdle;
    std::optional<char> drive_;
    uint32_t first_sector_ = 0;
    size_t sector_size_ = 0;
    Bytes buffer_;
    size_t moved_ = 0;
};

}  // namespace

void disks_connect_at() {
    machine_local<AtController>();
}

}  // namespace kestrel
