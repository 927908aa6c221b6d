/*
 * Records why a DOS call failed and passes faults of the drive to an installable handler. dos_fail
 * is the entry point: it stores the reason, then calls the handler if the error has a critical
 * code. The sys_crit_error functions build on this with a handler that just notes the fault in the
 * same state, where the program can look it up later.
 */
#include "platform/dos/error.h"

#include <optional>
#include <utility>

#include "platform/dos/failure.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct ErrorState {
    DosError last = DosError::None;
    CriticalErrorHandler handler;
    // No value means not hooked; a value holding an empty handler means hooked when no handler was
    // installed.
    std::optional<CriticalErrorHandler> handler_before_hook;
    CritErrorState critical;
};

ErrorState& state() {
    return machine_local<ErrorState>();
}

std::optional<uint8_t> critical_code(DosError error) {
    switch (error) {
        case DosError::NotReady: return 2;
        case DosError::Damaged: return 7;
        case DosError::SectorNotFound: return 8;
        case DosError::WriteFault: return 10;
        case DosError::ReadFault: return 11;
        default: return std::nullopt;
    }
}

void remember_critical_error(const CriticalError& error) {
    // The letter becomes a number, so 'C' is stored as 2.
    state().critical = {
        .occurred = true, .disk_error = true, .drive = error.drive - 'A', .error_code = error.code};
}

}  // namespace

bool dos_fail(DosError error, char drive) {
    // The error is stored before the handler runs, so the handler can already read it with
    // dos_last_error.
    state().last = error;
    const std::optional<uint8_t> code = critical_code(error);
    if (code && state().handler) state().handler({drive, *code});
    return false;
}

DosError dos_last_error() {
    return state().last;
}

const char* dos_error_text(DosError error) {
    switch (error) {
        case DosError::None: return "No error";
        case DosError::FileNotFound: return "File not found";
        case DosError::PathNotFound: return "Path not found";
        case DosError::InvalidDrive: return "Invalid drive";
        case DosError::InvalidName: return "Invalid file name";
        case DosError::AccessDenied: return "Access denied";
        case DosError::AlreadyExists: return "The name already exists";
        case DosError::FileInUse: return "File in use";
        case DosError::DirectoryNotEmpty: return "Directory not empty";
        case DosError::NotSameDrive: return "Not the same drive";
        case DosError::DirectoryFull: return "Directory full";
        case DosError::DiskFull: return "Disk full";
        case DosError::EndOfFile: return "Unexpected end of file";
        case DosError::NotReady: return "Drive not ready";
        case DosError::Damaged: return "The disk is damaged";
        case DosError::SectorNotFound: return "Sector not found";
        case DosError::WriteFault: return "Write fault";
        case DosError::ReadFault: return "Read fault";
    }
    return "Unknown error";
}

CriticalErrorHandler dos_set_critical_error_handler(CriticalErrorHandler handler) {
    return std::exchange(state().handler, std::move(handler));
}

void sys_crit_error_hook() {
    // A second hook would save remember_critical_error as the previous handler, and unhooking
    // could no longer restore the real one.
    if (state().handler_before_hook) return;
    state().handler_before_hook = dos_set_critical_error_handler(remember_critical_error);
}

void sys_crit_error_clear() {
    // The drive and code of the latest fault stay readable; only the flag is reset.
    state().critical.occurred = false;
}

void sys_crit_error_unhook() {
    // Taking the saved handler out makes a second unhook harmless to the installed handler and
    // lets the hook be set again.
    if (auto previous = std::exchange(state().handler_before_hook, std::nullopt)) {
        dos_set_critical_error_handler(std::move(*previous));
    }
    sys_crit_error_clear();
}

const CritErrorState& sys_crit_error_state() {
    return state().critical;
}

}  // namespace kestrel
