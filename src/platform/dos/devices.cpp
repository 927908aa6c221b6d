#include "platform/dos/devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <utility>

#include "platform/dos/failure.h"
#include "platform/dos/host/host_file.h"
#include "platform/dos/text_screen.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

// A device takes bytes in the order they come and has nothing to read.
class DeviceFile final : public StoredFile {
public:
    explicit DeviceFile(std::function<bool(ByteView)> take) : take_(std::move(take)) {}

    uint32_t size() const override { return written_; }
    bool read(uint32_t, ByteSpan) override { return dos_fail(DosError::AccessDenied); }
    bool write(uint32_t, ByteView bytes) override {
        written_ += bytes.size();
        return take_(bytes);
    }
    bool shorten(uint32_t) override { return true; }
    bool record(DosStamp) override { return true; }
    bool commit(DosStamp) override { return true; }

private:
    std::function<bool(ByteView)> take_;
    uint32_t written_ = 0;
};

bool print_to(const char* name, ByteView bytes) {
    const std::string path = machine_studio_path(StudioFolder::Printer) + '/' + name;
    std::optional<HostFile> file = HostFile::open(path, O_WRONLY | O_CREAT);
    return (file && file->write(file->size(), bytes)) || dos_fail(DosError::AccessDenied);
}

}  // namespace

std::unique_ptr<StoredFile> open_device(Device device) {
    return std::make_unique<DeviceFile>([device](ByteView bytes) {
        if (device == Device::Printer1) return print_to("lpt1.txt", bytes);
        if (device == Device::Printer2) return print_to("lpt2.txt", bytes);
        if (device == Device::Console) text_screen_print(bytes_text(bytes));
        return true;
    });
}

uint8_t dos_printer_status(int port) {
    constexpr uint8_t kSelected = 0x10;
    constexpr uint8_t kInputOutputError = 0x08;
    const bool is_there = access(machine_studio_path(StudioFolder::Printer).c_str(), W_OK) == 0;
    return (port == 0 || port == 1) && is_there ? kPrinterNotBusy | kSelected : kInputOutputError;
}

}  // namespace kestrel
