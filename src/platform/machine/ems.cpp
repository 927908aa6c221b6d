/*
 * Hands out expanded memory as unbroken runs of pages above conventional memory. The handle table
 * lies in the shared block, so handles outlive the program that opened them, while the last
 * status, the windows and the program's own handle are kept per program. Handles are checked by
 * open_entry(), which also sets the status, so callers can return sys_ems_last_status()
 * afterwards. Free space is not stored but worked out from the open entries.
 */
#include "platform/machine/ems.h"

#include <algorithm>
#include <array>

#include "platform/machine/internal/core.h"
#include "platform/machine/internal/first_fit.h"
#include "platform/machine/memory.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kDriverVersion = 0x40;
// Caps the configured size, so that the last page still ends inside the machine's memory.
constexpr int kMostPages = (kMachineMemorySize - kConventionalMemorySize) / kEmsPageSize;
// Handle 0 is the driver's own: always open, and without pages.
constexpr EmsHandle kFirstHandle = 1;

struct HandleEntry {
    int first_page = 0;
    int pages = 0;  // 0: not open
    machine_detail::SharedText<kEmsNameLength> name;
};

struct HandleTable {
    static constexpr std::string_view kSharedName = "expanded memory";
    std::array<HandleEntry, kEmsMaxHandles> entries;
};

struct ProgramEms {
    EmsStatus status = EmsStatus::Ok;
    EmsHandle own_handle = kNoEmsHandle;
    std::array<std::span<std::uint8_t>, kEmsWindowCount> windows;
};

std::span<HandleEntry> entries() {
    return machine_shared<HandleTable>().entries;
}

int total_pages() {
    return std::min(machine_settings().ems_pages, kMostPages);
}

// Without pages every status becomes NoDriver, so callers need no check of their own:
// sys_ems_alloc(1) finds 1 > 0 and refuses with MoreThanTotal, but NoDriver is stored.
EmsStatus report(EmsStatus status) {
    return machine_local<ProgramEms>().status = total_pages() > 0 ? status : EmsStatus::NoDriver;
}

EmsHandle refuse(EmsStatus status) {
    report(status);
    return kNoEmsHandle;
}

// The entry of an open handle, with the status set to match.
HandleEntry* open_entry(EmsHandle handle) {
    // The range test must come first, as it guards the index. It admits 1 to 254.
    const bool is_open = handle >= kFirstHandle && handle < kEmsMaxHandles && entries()[handle].pages > 0;
    report(is_open ? EmsStatus::Ok : EmsStatus::BadHandle);
    return is_open ? &entries()[handle] : nullptr;
}

// The map sorts the runs by first page, as first_fit() needs. With pages 0-3 and 8-11 in use, a
// request for 4 gets page 4, and one for 5 gets page 12 if the total allows.
std::optional<std::size_t> find_free_run(int pages) {
    std::map<std::size_t, std::size_t> used;
    for (const HandleEntry& entry : entries()) {
        if (entry.pages > 0) used[entry.first_page] = entry.pages;
    }
    return machine_detail::first_fit(used, 0, total_pages(), pages);
}

}  // namespace

bool sys_ems_present() {
    return sys_ems_status() == EmsStatus::Ok;
}

// Overwrites the stored status, so read an earlier call's error with sys_ems_last_status() first.
EmsStatus sys_ems_status() {
    return report(EmsStatus::Ok);
}

EmsStatus sys_ems_last_status() {
    return machine_local<ProgramEms>().status;
}

int sys_ems_version() {
    return sys_ems_present() ? kDriverVersion : 0;
}

int sys_ems_total_pages() {
    return sys_ems_present() ? total_pages() : 0;
}

// The sum may be spread over several gaps, so sys_ems_alloc() can still refuse this many pages.
int sys_ems_free_pages() {
    int free = sys_ems_total_pages();
    for (const HandleEntry& entry : entries()) free -= entry.pages;
    return free;
}

int sys_ems_handle_count() {
    if (!sys_ems_present()) return -1;
    const auto is_open = [](const HandleEntry& entry) { return entry.pages > 0; };
    // Counts the driver's handle 0 as well: two open handles give 3.
    return kFirstHandle + static_cast<int>(std::ranges::count_if(entries(), is_open));
}

int sys_ems_handle_pages(EmsHandle handle) {
    const HandleEntry* entry = open_entry(handle);
    return entry != nullptr ? entry->pages : 0;
}

EmsHandle sys_ems_alloc(int pages) {
    if (pages <= 0) return refuse(EmsStatus::ZeroPages);
    if (pages > total_pages()) return refuse(EmsStatus::MoreThanTotal);
    const std::optional<std::size_t> first_page = find_free_run(pages);
    if (!first_page) return refuse(EmsStatus::MoreThanFree);

    for (EmsHandle handle = kFirstHandle; handle < kEmsMaxHandles; ++handle) {
        if (entries()[handle].pages > 0) continue;
        entries()[handle] = {.first_page = static_cast<int>(*first_page), .pages = pages};
        // The entry must be filled in before this, because sys_ems_bytes() looks the handle up.
        // That lookup also sets the status to Ok for the whole call.
        std::ranges::fill(sys_ems_bytes(handle), 0);
        return handle;
    }
    return refuse(EmsStatus::NoMoreHandles);
}

EmsStatus sys_ems_free(EmsHandle handle) {
    if (HandleEntry* entry = open_entry(handle)) *entry = {};
    return sys_ems_last_status();
}

// An empty name is held by nobody, so it removes the handle's name. A name in use is reported even
// when the handle is bad.
EmsStatus sys_ems_set_name(EmsHandle handle, std::string_view name) {
    const EmsHandle holder = sys_ems_find(name);
    if (holder != kNoEmsHandle && holder != handle) return report(EmsStatus::NameInUse);
    if (HandleEntry* entry = open_entry(handle)) entry->name.assign(name);
    return sys_ems_last_status();
}

EmsHandle sys_ems_find(std::string_view name) {
    // Closed and unnamed entries have empty names, so an empty search must not reach the
    // comparison. Only the first eight characters count.
    for (EmsHandle handle = kFirstHandle; handle < kEmsMaxHandles && !name.empty(); ++handle) {
        if (entries()[handle].name.view() != name.substr(0, kEmsNameLength)) continue;
        report(EmsStatus::Ok);
        return handle;
    }
    return refuse(EmsStatus::NameNotFound);
}

std::span<std::uint8_t> sys_ems_bytes(EmsHandle handle) {
    const HandleEntry* entry = open_entry(handle);
    if (entry == nullptr) return {};
    const auto address =
        static_cast<LinearAddress>(kConventionalMemorySize + entry->first_page * kEmsPageSize);
    return machine_memory(address, entry->pages * kEmsPageSize);
}

EmsStatus sys_ems_map(EmsHandle handle, int window, int logical_page) {
    const HandleEntry* entry = open_entry(handle);
    if (entry == nullptr) return sys_ems_last_status();
    if (window < 0 || window >= kEmsWindowCount) return report(EmsStatus::BadWindow);
    if (logical_page < 0 || logical_page >= entry->pages) return report(EmsStatus::BadLogicalPage);
    // Logical page 2 covers bytes 32768 to 49151 of the handle. A refused call leaves the window
    // as it was.
    machine_local<ProgramEms>().windows[window] =
        sys_ems_bytes(handle).subspan(logical_page * kEmsPageSize, kEmsPageSize);
    return EmsStatus::Ok;
}

std::span<std::uint8_t> sys_ems_page_ptr(int window) {
    // The number wraps instead of being refused: 5 gives window 1. The span is empty until the
    // window is first mapped.
    return machine_local<ProgramEms>().windows[window & (kEmsWindowCount - 1)];
}

EmsHandle& sys_ems_program_handle() {
    return machine_local<ProgramEms>().own_handle;
}

}  // namespace kestrel
