// The command interpreter. The host's shell is never involved.
#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/failure.h"
#include "platform/dos/file.h"
#include "platform/dos/names.h"
#include "platform/dos/path.h"
#include "platform/dos/stamp.h"
#include "platform/dos/text_screen.h"
#include "platform/machine/program.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kCommandFailed = 1;

// Shared, because it holds for the programs that a command starts as well.
struct Redirection {
    static constexpr std::string_view kSharedName = "console redirection";
    // The full DOS path that output is appended to; empty means that output goes to the screen.
    std::array<char, 128> path{};
    // Set by dos_print when text could not be written, and read by dos_run_command once the
    // command has ended.
    bool failed = false;
};

// Errors stay on the screen even when the output is redirected.
int report_failure() {
    // The text comes from the last DOS error, so this must run before another DOS call can replace
    // it.
    text_screen_print(std::string(dos_error_text(dos_last_error())) + '\n');
    return kCommandFailed;
}

int report_usage() {
    text_screen_print("Invalid number of parameters\n");
    return kCommandFailed;
}

bool names_directory(std::string_view path) {
    return !has_wildcards(path) && dos_dir_exists(path);
}

// "A:" is the current directory of A:, so no backslash may be added to it.
std::string path_in(std::string_view directory, std::string_view name) {
    return directory.ends_with(':') ? std::string(directory).append(name) : dos_join_path(directory, name);
}

// A directory stands for all that is in it: "C:\DOS" becomes "C:\DOS\*.*". Other paths stay as
// typed.
std::string as_pattern(const std::string& path) {
    return names_directory(path) ? path_in(path, "*.*") : path;
}

// Swaps the last part of the path and keeps the drive and directory as typed: "C:\A\*.TXT" with
// "B.TXT" gives "C:\A\B.TXT".
std::string with_name(std::string_view path, std::string_view name) {
    return std::string(path.substr(0, path.size() - sys_file_name_part(path).size())).append(name);
}

// Wildcards in the target's name take their characters from the source's.
std::string copy_target(const std::string& target, const std::string& source_name) {
    if (names_directory(target)) return path_in(target, source_name);
    std::optional<FatName> name = fat_pattern(sys_file_name_part(target));
    const std::optional<FatName> source = fat_name(source_name);
    // A target such as "LPT1:" has no name after its colon and so no pattern; it goes to
    // dos_copy_file unchanged.
    if (!name || !source) return target;
    for (size_t i = 0; i < name->size(); ++i) {
        if ((*name)[i] == '?') (*name)[i] = (*source)[i];
    }
    return with_name(target, fat_name_text(*name));
}

int copy_command(const Arguments& arguments) {
    if (arguments.empty() || arguments.size() > 2) return report_usage();
    const std::string pattern = as_pattern(arguments[0]);
    // With one argument the files are copied into the current directory.
    const std::string target = arguments.size() == 2 ? arguments[1] : ".";
    const std::vector<FoundFile> files = dos_find(pattern);
    if (files.empty()) return report_failure();
    // Several files would overwrite one another under one name; most likely a directory was meant.
    if (files.size() > 1 && !has_wildcards(target) && !device_named(target) && !names_directory(target)) {
        // Sets the error that report_failure then prints.
        dos_fail(DosError::PathNotFound);
        return report_failure();
    }
    for (const FoundFile& file : files) {
        const std::string from = with_name(pattern, file.name);
        const std::string to = copy_target(target, file.name);
        // Full paths are compared, so a relative and an absolute spelling of one file are still
        // recognised as the same. Files copied earlier in the loop stay copied.
        if (dos_full_path(from) == dos_full_path(to)) {
            text_screen_print("File cannot be copied onto itself\n");
            return kCommandFailed;
        }
        if (!dos_copy_file(from, to)) return report_failure();
    }
    // The count goes through dos_print and follows a redirection, unlike the error messages above.
    dos_print(format_text("%9zu file(s) copied\n", files.size()));
    return kExitSuccess;
}

int delete_command(const Arguments& arguments) {
    if (arguments.size() != 1) return report_usage();
    const std::string pattern = as_pattern(arguments[0]);
    const std::vector<FoundFile> files = dos_find(pattern);
    // The search is finished before the first removal, so the loop works from a fixed list. No
    // match at all counts as a failure.
    int result = files.empty() ? report_failure() : kExitSuccess;
    for (const FoundFile& file : files) {
        // One file that cannot be removed does not stop the rest. Each failure is reported, and a
        // later success does not clear the result.
        if (!dos_remove(with_name(pattern, file.name))) result = report_failure();
    }
    return result;
}

std::string listing_line(const FoundFile& file) {
    // A name without a dot is all stem: find gives npos, which is cut to the length of the name.
    const size_t dot = std::min(file.name.find('.'), file.name.size());
    const std::string size = file.is_directory ? "<DIR>     " : std::to_string(file.size);
    const std::tm time = calendar_from_stamp(file.stamp);
    // The calendar counts months from 0 and years from 1900, so a file of March 2003 has tm_mon 2
    // and tm_year 103, shown as 03 and 03.
    return format_text("%-8s %-3s %10s %02d-%02d-%02d  %02d:%02d\n", file.name.substr(0, dot).c_str(),
                       std::string(columns(file.name, dot + 1)).c_str(), size.c_str(), time.tm_mon + 1,
                       time.tm_mday, time.tm_year % 100, time.tm_hour, time.tm_min);
}

int list_command(const Arguments& arguments) {
    if (arguments.size() > 1) return report_usage();
    const std::string pattern = as_pattern(arguments.empty() ? "." : arguments[0]);
    const std::vector<FoundFile> files = dos_find(pattern, FindKind::FilesAndDirectories);
    // A search that merely finds nothing still prints a heading and a count of 0, though the exit
    // code is a failure. Other errors replace the listing.
    if (files.empty() && dos_last_error() != DosError::FileNotFound) return report_failure();
    // Putting "." in place of the pattern names the directory searched, which is then spelled out
    // in full.
    std::string listing = " Directory of " + dos_full_path(with_name(pattern, ".")).value_or("") + "\n\n";
    for (const FoundFile& file : files) listing += listing_line(file);
    dos_print(listing + format_text("%9zu file(s)\n", files.size()));
    return files.empty() ? kCommandFailed : kExitSuccess;
}

// The built-in commands are compared in capitals and come first, so a bare COPY, DEL or DIR never
// reaches machine_run. An empty line succeeds and does nothing.
int run_words(std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty()) return kExitSuccess;
    const Arguments arguments(words.begin() + 1, words.end());
    const std::string command = to_upper(words.front());
    if (command == "COPY") return copy_command(arguments);
    if (command == "DEL") return delete_command(arguments);
    if (command == "DIR") return list_command(arguments);
    // A program's own exit code is passed on; no value means that nothing was run under that name.
    if (const std::optional<int> exit_code = machine_run(words.front(), arguments)) return *exit_code;
    text_screen_print("Bad command or file name\n");
    return kCommandFailed;
}

}  // namespace

void dos_print(std::string_view text) {
    Redirection& redirection = machine_shared<Redirection>();
    const std::string_view path = field_text(redirection.path);
    if (path.empty()) return text_screen_print(text);
    // The file is opened and closed for each piece of text. Append keeps what earlier calls wrote,
    // including those of programs that the command started.
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Append, FileKind::Text);
    // The caller is not told of a failure here; the flag stays set until dos_run_command looks at
    // it.
    if (!file || !file->write(text) || !file->close()) redirection.failed = true;
}

// Everything after the first '>' is the target: "DIR > LIST.TXT" runs DIR with LIST.TXT as its
// output. The exit code is that of the command, unless its output was lost.
int dos_run_command(std::string_view command_line) {
    const size_t arrow = command_line.find('>');
    if (arrow == command_line.npos) return run_words(command_line);

    const std::string_view target = trim(command_line.substr(arrow + 1));
    const std::optional<std::string> path = dos_full_path(target);
    // Creates the file before the command runs, so a bad target stops the command. The temporary
    // is gone at the end of the condition, and dos_print reopens the file by its full path, which
    // does not depend on the current directory.
    if (!path || !DosFile::open(target, OpenMode::Create)) return report_failure();
    Redirection& redirection = machine_shared<Redirection>();
    // A redirected command may start a program that runs a redirected command itself, so the outer
    // state is kept and put back afterwards.
    const Redirection outer = redirection;
    redirection = {};
    set_field_text(redirection.path, *path);
    const int exit_code = run_words(command_line.substr(0, arrow));
    // Must be read before the outer state, with its own flag, overwrites it.
    const bool output_lost = redirection.failed;
    redirection = outer;
    // Lost output turns success into failure, but an exit code that already reports a failure is
    // kept.
    return output_lost && exit_code == kExitSuccess ? kCommandFailed : exit_code;
}

}  // namespace kestrel
