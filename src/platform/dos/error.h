// Why a DOS call failed, and the critical-error handler that hears of faults of the drive itself.
#pragma once

#include <cstdint>
#include <functional>

namespace kestrel {

enum class DosError {
    None,
    FileNotFound,
    PathNotFound,
    InvalidDrive,
    InvalidName,
    AccessDenied,  // read-only, a directory where a file is expected, or the wrong open mode
    AlreadyExists,
    FileInUse,
    DirectoryNotEmpty,
    NotSameDrive,
    DirectoryFull,
    DiskFull,
    EndOfFile,
    // These are critical errors as well:
    NotReady,
    Damaged,
    SectorNotFound,
    WriteFault,
    ReadFault,
};

// The reason for the latest failure. A call that succeeds leaves it alone.
DosError dos_last_error();
const char* dos_error_text(DosError error);  // "Disk full"

struct CriticalError {
    char drive;
    uint8_t code;  // 2 not ready, 7 unknown media, 8 sector not found, 10 write fault, 11 read fault
};
using CriticalErrorHandler = std::function<void(const CriticalError&)>;

// Installs a handler (empty for none) and returns the previous one. The failing call fails either way.
CriticalErrorHandler dos_set_critical_error_handler(CriticalErrorHandler handler);

// The programs' usual handler: it only remembers the latest critical error.
struct CritErrorState {
    bool occurred = false;
    bool disk_error = false;
    int drive = 0;  // 0 = A:
    int error_code = 0;
};
void sys_crit_error_hook();
void sys_crit_error_clear();
void sys_crit_error_unhook();
const CritErrorState& sys_crit_error_state();

}  // namespace kestrel
