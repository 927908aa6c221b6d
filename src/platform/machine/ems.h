// Expanded memory: handles of 16 KB pages that outlive programs and can be found by name. A handle's pages
// lie side by side, so its owner normally takes one typed span over them and never maps anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace kestrel {

using EmsHandle = int;
inline constexpr EmsHandle kNoEmsHandle = -1;
inline constexpr std::size_t kEmsPageSize = 16384;
inline constexpr int kEmsWindowCount = 4;
inline constexpr int kEmsMaxHandles = 255;
inline constexpr std::size_t kEmsNameLength = 8;

enum class EmsStatus : std::uint8_t {
    Ok = 0,
    NoDriver = 0x80,
    BadHandle = 0x83,
    NoMoreHandles = 0x85,
    MoreThanTotal = 0x87,
    MoreThanFree = 0x88,
    ZeroPages = 0x89,
    BadLogicalPage = 0x8A,
    BadWindow = 0x8B,
    NameNotFound = 0xA0,
    NameInUse = 0xA1,
};

// False when kssys.ini gives the workstation no expanded memory; every other call then fails.
bool sys_ems_present();
EmsStatus sys_ems_status();
// The status of the last call.
EmsStatus sys_ems_last_status();
int sys_ems_version();  // BCD; 0 on error
int sys_ems_total_pages();
int sys_ems_free_pages();
int sys_ems_handle_count();                  // -1 on error
int sys_ems_handle_pages(EmsHandle handle);  // 0 on error

// Zeroed pages, or kNoEmsHandle.
EmsHandle sys_ems_alloc(int pages);
EmsStatus sys_ems_free(EmsHandle handle);
EmsStatus sys_ems_set_name(EmsHandle handle, std::string_view name);
EmsHandle sys_ems_find(std::string_view name);

// All pages of a handle; empty for a bad handle. machine_linear_address() gives their address for disk
// hardware.
std::span<std::uint8_t> sys_ems_bytes(EmsHandle handle);

// The handle's bytes from `first_page` on, as records.
template <typename Record>
std::span<Record> sys_ems_records(EmsHandle handle, int first_page = 0) {
    static_assert(std::is_trivially_copyable_v<Record>);
    const std::span<std::uint8_t> bytes = sys_ems_bytes(handle);
    const std::size_t start = static_cast<std::size_t>(first_page) * kEmsPageSize;
    if (first_page < 0 || start >= bytes.size()) return {};
    return {reinterpret_cast<Record*>(bytes.data() + start), (bytes.size() - start) / sizeof(Record)};
}

// Points one of the four windows at a page. Take the window's span again after each mapping.
EmsStatus sys_ems_map(EmsHandle handle, int window, int logical_page);
std::span<std::uint8_t> sys_ems_page_ptr(int window);

// The program's own handle, which the launcher frees before a hand-over; kNoEmsHandle at start.
EmsHandle& sys_ems_program_handle();

}  // namespace kestrel
