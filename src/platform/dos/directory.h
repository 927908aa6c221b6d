// Drives, directories and the names in them. A drive is named by its letter, in either case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/error.h"

namespace kestrel {

constexpr char kFirstHardDrive = 'C';

char dos_current_drive();
bool dos_set_drive(char drive);
bool dos_drive_exists(char drive);
char dos_last_drive();  // the highest letter that exists
std::optional<uint64_t> dos_free_bytes(char drive);
// A hard disk's image is sparse: the bytes of new clusters that the host can still hold, after a reserve for
// the writes that finish files. dos_free_bytes counts it already; code that reads the FAT by sectors must
// count it too. UINT64_MAX for a drive without an image.
uint64_t dos_host_room(char drive);

std::string sys_current_dir();               // "C:\JOB", or "C:\" at the root
std::string dos_current_dir(char drive);     // the same for any drive
bool dos_change_dir(std::string_view path);  // of the path's drive, which does not become current
bool dos_make_dir(std::string_view path);
bool dos_remove_dir(std::string_view path);  // it must be empty

// The date in the high word and the time, in steps of two seconds, in the low: later compares greater.
using DosStamp = uint32_t;
DosStamp dos_now();
bool dos_set_file_stamp(std::string_view path, DosStamp stamp);

struct FoundFile {
    std::string name;  // "REEL001.DBF"
    uint32_t size = 0;
    DosStamp stamp = 0;
    bool is_directory = false;
};

enum class FindKind { Files, FilesAndDirectories };

// Everything that matches a path with * and ? in its last part, in directory order, without "." and "..".
std::vector<FoundFile> dos_find(std::string_view pattern, FindKind kind = FindKind::Files);
std::optional<FoundFile> dos_file_info(std::string_view path);  // of a file or a directory
bool dos_file_exists(std::string_view path);
bool dos_dir_exists(std::string_view path);

bool dos_remove(std::string_view path);
bool dos_rename(std::string_view from, std::string_view to);   // on one drive; fails when `to` exists
bool dos_replace(std::string_view from, std::string_view to);  // renames over `to` in one step

// The program's one running search: names of files only.
std::optional<std::string> sys_find_first(std::string_view pattern);
std::optional<std::string> sys_find_next();

int32_t sys_file_size(std::string_view path);  // -1 when there is no such file
int sys_count_files(std::string_view pattern);
void sys_sort_names(std::span<std::string> names);

// The full path of a file in the current directory or else in a directory of PATH.
std::optional<std::string> sys_find_file(std::string_view name);

}  // namespace kestrel
