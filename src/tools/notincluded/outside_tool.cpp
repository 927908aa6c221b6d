/*
 * Looks up the name the program was started under in a fixed table, shows that entry's title and
 * advice, waits for a key and hands over to another program. The destination comes from the
 * command line when an argument there names a menu program, and otherwise from the table entry.
 */
#include "tools/notincluded/outside_tool.h"

#include <array>

#include "base/text.h"
#include "platform/dos/console.h"

namespace kestrel {
namespace {

constexpr std::string_view kStudioCopy =
    "Close Kestrel and copy the studio folder (by default ~/.local/share/kestrel)\n"
    "with the tools of your computer; copying it back restores everything.";
constexpr std::string_view kSettingsEdit =
    "Close Kestrel, edit kssys.ini in the studio folder (its comments list every\n"
    "setting), and start Kestrel again.";

// The table below copies these three while it is being initialised, so they must stay defined
// above it.
const NextProgram kUtilities = {"ks1", {"2"}};
const NextProgram kMainMenu = {"ks1"};
const NextProgram kPrepare = {"ks2"};

// Names are matched exactly, so they are kept in lower case without an extension. The array's size
// is written out and has to grow with a new entry.
const std::array<OutsideTool, 10> kTools = {{
    {"kspaint", "painting overlays",
     "Paint the picture in any paint program and save it as PNG, JPEG or Targa in\n"
     "the folder floppy-a of the studio; where it is transparent the video shows.\n"
     "Then choose Overlay Import in the Prepare menu.",
     kPrepare},
    {"reelshow", "full-quality playback of reels",
     "Play the material in the editor: its monitor shows every frame at full quality.", kUtilities},
    {"rshow1", "full-quality playback of an EDL",
     "Play the EDL in the editor, or export it as a movie with Complete a Project.", kUtilities},
    {"rshow6", "full-quality playback with six audio channels",
     "Play the EDL in the editor, or export it as a movie with Complete a Project.", kUtilities},
    {"ks6", "an add-on program", "Its work can be done in the editor and the Complete a Project menu.",
     kMainMenu},
    {"ks8", "an add-on program", "Its work can be done in the editor and the Complete a Project menu.",
     kMainMenu},
    {"archivr", "backing up and restoring", kStudioCopy, kUtilities},
    {"volsetup", "formatting disks",
     "A disk is an image file in the studio folder. To start a disk afresh, close\n"
     "Kestrel and delete its image (c.img, d.img, ...), or change its size in\n"
     "kssys.ini; Kestrel makes a new, empty one at the next start.",
     kUtilities},
    {"kscfg2", "system set-up", kSettingsEdit, kUtilities},
    {"compakt",
     "compacting disks",
     "Make room by deleting AVS files in the Utilities menu, or give the studio\n"
     "another disk in kssys.ini. Capture starts again at its panel.",
     {"ks5"}},
}};

bool is_menu_program(std::string_view name) {
    return name == "ks1" || name == "ks2" || name == "ks3" || name == "ks4" || name == "ks5";
}

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// does not free it.
const OutsideTool* outside_tool(std::string_view name) {
    for (const OutsideTool& tool : kTools) {
        if (tool.name == name) return &tool;
    }
    return nullptr;
}

NextProgram outside_tool_return(const OutsideTool& tool, const Arguments& arguments) {
    // compakt is given "ks5 1" to start a capture run at once, but the disk has not been compacted, so
    // capture returns to its panel instead.
    if (tool.name == "compakt") return tool.back;
    // The first argument that names a menu program wins, and what follows it becomes that
    // program's own arguments: "x ks3 1" returns to ks3 with "1". Arguments before it are dropped.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The argument is reduced to a program name first, and this reduced name is also the one
        // handed on.
        const std::string name = machine_program_name(arguments[i]);
        if (!is_menu_program(name)) continue;
        return {name, Arguments(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end())};
    }
    return tool.back;
}

int outside_tool_main(const Arguments& arguments) {
    const std::string name = machine_running_program();
    const OutsideTool* tool = outside_tool(name);
    // The exit must not return, because the entry is dereferenced from here on.
    if (tool == nullptr) machine_exit(kExitFatal, name + " is no tool of Kestrel's");
    // For kspaint the heading reads "KSPAINT: painting overlays". The title is copied into a
    // string because a string_view need not end in the zero that %s relies on.
    tool_open_text_screen(format_text("%s: %s", to_upper(name).c_str(), std::string(tool->title).c_str()));
    dos_print("This tool is not included in Kestrel.\n\nInstead:\n");
    dos_print(std::string(tool->advice) + "\n");
    tool_wait_for_key();
    // The arguments are looked at only now, after the key, so the advice is the same wherever the
    // program returns.
    tool_hand_over_or_exit(outside_tool_return(*tool, arguments));
}

}  // namespace kestrel
