// The shared block: an anonymous memory file that every program inherits, divided into named regions.
#include "platform/machine/state.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/text.h"
#include "platform/machine/host.h"
#include "platform/machine/internal/core.h"

namespace kestrel {
namespace machine_detail {
namespace {

// Maps one fixed-size memory file into the process and hands out named regions of it, creating
// each on first request. Switching on makes the file and puts its descriptor number in the
// environment; a joining process reads the number back and maps the same file. A directory at the
// start of the block lists the regions, and its lock is taken only to add one. Process-local state
// sits in one Attachment beside the mapping and is destroyed before the block is unmapped. Mapping
// and switching off both raise power_cycle, so cached addresses are looked up again.
constexpr const char* kBlockVariable = "KESTREL_MACHINE";
constexpr std::size_t kBlockSize = 96 << 20;
constexpr std::size_t kRegionAlignment = 4096;
constexpr int kMaxRegions = 48;

// The offset counts from the start of the block, so it holds in each process; size is the exact
// sizeof, not rounded up.
struct Region {
    SharedText<32> name;
    std::size_t offset = 0;
    std::size_t size = 0;
};

// The head of the block.
struct Directory {
    // No constructor runs on the directory: a new memory file reads as zeros, which here mean
    // unlocked and no regions.
    std::atomic<bool> locked;
    std::atomic<int> count;
    std::array<Region, kMaxRegions> regions;
};

struct Attachment {
    int file = -1;
    std::uint8_t* block = nullptr;
    std::vector<std::shared_ptr<void>> locals;
};

// Never destroyed: a process that ends leaves its locals as they are.
Attachment& attachment() {
    static Attachment& instance = *new Attachment;
    return instance;
}

[[noreturn]] void fail(const char* reason, std::string_view name) {
    std::fprintf(stderr, "kestrel: %s (\"%s\")\n", reason, std::string(name).c_str());
    std::abort();
}

const Region* find_region(const Directory& directory, std::string_view name) {
    for (int i = 0; i < directory.count; ++i) {
        if (directory.regions[i].name.view() == name) return &directory.regions[i];
    }
    return nullptr;
}

// The caller holds the lock. A region starts at the first multiple of 4096 at or after the end of
// the one before: 5000 bytes used gives (5000 + 4095) / 4096 * 4096 = 8192, while 4096 stays 4096.
const Region* add_region(Directory& directory, std::string_view name, std::size_t size,
                         void (*construct)(void*)) {
    const int index = directory.count;
    const std::size_t used = index == 0
                                 ? sizeof(Directory)
                                 : directory.regions[index - 1].offset + directory.regions[index - 1].size;
    const std::size_t offset = (used + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
    if (index == kMaxRegions || offset + size > kBlockSize) fail("the shared block is full", name);

    Region& region = directory.regions[index];
    region.name.assign(name);
    region.offset = offset;
    region.size = size;
    // Construction comes before the new count, because find_region also runs without the lock and
    // must not meet an unfinished region. The constructor must not request a region that does not
    // exist yet, since it would wait for the lock held here.
    construct(attachment().block + offset);
    directory.count = index + 1;
    return &region;
}

bool map_block(int file) {
    void* block = mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (block == MAP_FAILED) return false;
    attachment().file = file;
    attachment().block = static_cast<std::uint8_t*>(block);
    ++power_cycle;
    return true;
}

std::int64_t host_local_seconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return now + local.tm_gmtoff;
}

}  // namespace

void* find_shared(std::string_view name, std::size_t size, void (*construct)(void*)) {
    if (!machine_is_on()) fail("the workstation is not switched on", name);
    Directory& directory = *reinterpret_cast<Directory*>(attachment().block);
    const Region* region = find_region(directory, name);
    if (region == nullptr) {
        while (directory.locked.exchange(true)) std::this_thread::yield();
        // Another process may have added the region between the first search and the lock.
        region = find_region(directory, name);
        if (region == nullptr) region = add_region(directory, name, size, construct);
        directory.locked = false;
    }
    if (region->size != size) fail("the programs come from different builds", name);
    return attachment().block + region->offset;
}

void own_local(std::shared_ptr<void> state) {
    attachment().locals.push_back(std::move(state));
}

bool join_workstation() {
    const char* value = std::getenv(kBlockVariable);
    const std::optional<int> file = value != nullptr ? parse_int(value) : std::nullopt;
    return file && join_workstation_block(*file);
}

bool join_workstation_block(int file) {
    // Seeking to the end yields the size, so a descriptor of a file with another size is refused.
    if (lseek(file, 0, SEEK_END) != static_cast<off_t>(kBlockSize) || !map_block(file)) return false;
    setenv(kBlockVariable, std::to_string(file).c_str(), 1);
    return true;
}

}  // namespace machine_detail

using namespace machine_detail;

bool machine_is_on() {
    return attachment().block != nullptr;
}

bool machine_switch_on(const std::string& studio_folder, const StudioSettings& settings) {
    if (machine_is_on()) return false;
    machine_switch_off();  // drops locals that were made while there was no workstation
    // No close-on-exec flag, so programs started from here inherit the descriptor under the number
    // put in the environment.
    const int file = memfd_create("kestrel-machine", 0);
    if (file < 0) return false;
    if (ftruncate(file, kBlockSize) != 0 || !map_block(file)) {
        close(file);
        return false;
    }
    setenv(kBlockVariable, std::to_string(file).c_str(), 1);

    std::error_code ignored;
    Installation& installation = machine_shared<Installation>();
    installation.settings = settings;
    installation.studio_folder.assign(std::filesystem::absolute(studio_folder, ignored).string());
    installation.executable_folder.assign(
        std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().string());
    installation.local_seconds_at_start = host_local_seconds();
    return true;
}

void machine_switch_off() {
    Attachment& current = attachment();
    // A destructor may make another local, so each leaves the list before it is destroyed.
    while (!current.locals.empty()) {
        const std::shared_ptr<void> newest = std::move(current.locals.back());
        current.locals.pop_back();
    }
    // Raised even without a block, since locals made while the workstation was off are gone too.
    ++power_cycle;
    if (current.block == nullptr) return;
    munmap(current.block, kBlockSize);
    close(current.file);
    unsetenv(kBlockVariable);
    current = {};
}

}  // namespace kestrel
