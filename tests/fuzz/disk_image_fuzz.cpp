// Disk images: a small formatted one whose first sectors (boot sector, FATs, root directory) are the input.
// The start-up check runs on it, and then every directory is listed and every file read. On an image that
// the check passes, files are written, renamed and removed, and the check must then find no damage.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzz/fuzz_workstation.h"
#include "platform/dos/drives.h"
#include "platform/dos/setup.h"
#include "platform/dos/volume.h"
#include "support/host.h"

using namespace kestrel;

namespace {

constexpr int kImageMegabytes = kSmallestDiskMegabytes;
constexpr size_t kHeadBytes = 128 * 1024;  // past the root directory of such an image
constexpr int kDeepest = 8;
constexpr uint32_t kMostBytesRead = 64 * 1024;
constexpr char kDrive = 'D';
constexpr int kDriveNumber = kDrive - 'A';

// The head of the image as it is formatted; all after it is zeros.
const std::string& formatted_head() {
    static const std::string head = [] {
        fuzz_workstation();
        const std::string path = machine_studio_path(StudioFolder::Root) + "/formatted.img";
        dos_format_image(path, {.medium = DriveMedium::Hard, .megabytes = kImageMegabytes});
        std::string image = read_host_file(path);
        image.resize(kHeadBytes);
        return image;
    }();
    return head;
}

void read_tree(Volume& volume, std::vector<FatName>& path) {
    const std::optional<std::vector<ListedFile>> files = volume.list(path);
    if (!files) return;
    for (const ListedFile& file : *files) {
        path.push_back(file.name);
        if (file.is_directory && path.size() < kDeepest) {
            read_tree(volume, path);
        } else if (!file.is_directory) {
            if (std::unique_ptr<StoredFile> stored = volume.open(path, OpenMode::Read)) {
                std::vector<uint8_t> buffer(std::min(stored->size(), kMostBytesRead));
                stored->read(0, buffer);
            }
        }
        path.pop_back();
    }
}

// Files of several clusters, in a new directory and in the root, renamed, removed and replaced.
void write_files() {
    const std::vector<uint8_t> bytes(3000, 0x5A);
    dos_make_dir("D:\\NEW");
    for (const char* name : {"D:\\NEW\\ONE.DAT", "D:\\NEW\\TWO.DAT", "D:\\THREE.DAT"})
        dos_write_file(name, bytes);
    dos_rename("D:\\NEW\\ONE.DAT", "D:\\NEW\\FOUR.DAT");
    dos_remove("D:\\NEW\\TWO.DAT");
    dos_replace("D:\\THREE.DAT", "D:\\NEW\\FOUR.DAT");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string image = formatted_head();
    std::copy_n(data, std::min(size, kHeadBytes), image.begin());
    const std::filesystem::path path = machine_drive_path(kDriveNumber);
    drives_forget();
    write_host_file(path, image);
    std::filesystem::resize_file(path, static_cast<uintmax_t>(kImageMegabytes) << 20);
    const VolumeCheck before = dos_check_drive(kDrive);
    if (const std::shared_ptr<Volume> volume = drive_volume(kDrive)) {
        std::vector<FatName> names;
        read_tree(*volume, names);
        volume->free_bytes();
    }
    if (before.damage.empty()) {
        write_files();
        drives_forget();
        const VolumeCheck after = dos_check_drive(kDrive);
        if (!after.damage.empty()) {
            // A name in the message may hold any byte.
            std::fputs("an image that passed the check is damaged by writes: ", stderr);
            std::fwrite(after.damage.data(), 1, after.damage.size(), stderr);
            std::abort();
        }
    }
    drives_forget();
    return 0;
}
