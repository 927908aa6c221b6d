#include "tools/xfrcpy/transfer_copy.h"

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

bool is_floppy_drive(std::string_view drive) {
    return drive.size() == 2 && drive[1] == ':' && (to_upper(drive[0]) == 'A' || to_upper(drive[0]) == 'B');
}

}  // namespace

int xfrcpy_main(const Arguments& arguments) {
    if (arguments.size() != 2 || !is_floppy_drive(arguments[1])) {
        dos_print("Usage: XFRCPY FILE A:\n");
        return 1;
    }
    const std::string& source = arguments[0];
    const std::string target = arguments[1] + std::string(sys_file_name_part(source));
    if (!dos_copy_file(source, target)) {
        dos_print("XFRCPY: " + source + " could not be copied to " + arguments[1] + "\n");
        return 1;
    }
    return kExitSuccess;
}

}  // namespace kestrel
