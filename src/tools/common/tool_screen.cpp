/*
 * Gives the small tools their text screen, their key handling and the step to the next program.
 * tool_script_main ties these together: it opens the screen, runs the tool on the script's text,
 * writes the result file and then hands over if a program was named.
 */
#include "tools/common/tool_screen.h"

#include "base/text.h"
#include "media/catalog.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/graphics/screen.h"

namespace kestrel {
namespace {

constexpr int kProgressRow = 3;
constexpr int kProgressAttribute = 0x07;
constexpr int32_t kFramesPerProgress = 30;

}  // namespace

void tool_open_text_screen(std::string_view heading) {
    gfx_set_display_mode(DisplayMode::Text);
    dos_clear_screen();
    dos_print(std::string(heading) + "\n\n");
}

bool tool_ask_yes(std::string_view question) {
    dos_print(std::string(question) + " (Y/N) ");
    while (true) {
        const int key = dos_read_key();
        if (key == 0) {
            dos_read_key();  // the scan code of a key without a character
            continue;
        }
        if (key == 'y' || key == 'Y' || key == 'n' || key == 'N' || key == kEscape) {
            const bool yes = key == 'y' || key == 'Y';
            dos_print(yes ? "Y\n" : "N\n");
            return yes;
        }
    }
}

void tool_wait_for_key() {
    dos_print("\nPress any key to go on.");
    // A key without a character gives 0 and then a scan code; both are taken, or the second would
    // answer the next read.
    if (dos_read_key() == 0) dos_read_key();
    dos_print("\n");
}

bool tool_stopped(std::string_view doing, int32_t frame, int32_t total) {
    // Frames 0, 30, 60 and so on rewrite the same row, which keeps screen output from slowing
    // every frame.
    if (frame % kFramesPerProgress == 0) {
        dos_write_at(kProgressRow, 0,
                     std::string(doing) + format_text(" frame %d of %d  (Esc stops)", frame, total),
                     kProgressAttribute);
    }
    // The keyboard is read only when a key is waiting, so the frame loop does not block here.
    return dos_key_waiting() && dos_read_key() == kEscape;
}

void tool_hand_over(const NextProgram& next) {
    // The programs attach the catalogue that kinload leaves; once it is there it is not built again.
    const bool has_catalog = catalog_attach() == AttachResult::Attached;
    catalog_detach();
    Arguments arguments = next.arguments;
    std::string program = next.program;
    if (!has_catalog) {
        // The wanted program moves into kinload's arguments: "picmrg video.dvi" becomes "kinload 1
        // picmrg video.dvi".
        arguments.insert(arguments.begin(), {"1", program});
        program = "kinload";
    }
    const int error = machine_exec(program, arguments);
    dos_print(format_text("spawn error %d %s\n", error, program.c_str()));
}

void tool_hand_over_or_exit(const NextProgram& next) {
    tool_hand_over(next);
    machine_exit(kExitFatal, "Cannot start " + next.program);
}

int tool_script_main(const ScriptTool& tool, const Arguments& arguments) {
    if (arguments.empty()) {
        dos_print(format_text("Usage: %.*s SCRIPT [PROGRAM ARGUMENTS...]\n",
                              static_cast<int>(tool.name.size()), tool.name.data()));
        return 1;
    }
    tool_open_text_screen(tool.heading);
    const std::optional<std::string> script = dos_read_text(arguments[0]);
    // An unreadable script also ends up as text in the result file, where the next program can
    // find it.
    std::string result = script ? tool.run(*script) : "Cannot read " + arguments[0];
    // Only the start of the text counts, so a result may go on after "No Error" with what was
    // made.
    const bool succeeded = result.starts_with("No Error");
    if (!result.ends_with('\n')) result += '\n';
    // The result has to be on disk before the handover, which does not return. From there on a
    // failure shows in this file, not in an exit code.
    dos_write_text(tool.result_file, result);
    if (arguments.size() < 2) return succeeded ? kExitSuccess : 1;
    tool_hand_over_or_exit({arguments[1], Arguments(arguments.begin() + 2, arguments.end())});
}

}  // namespace kestrel
