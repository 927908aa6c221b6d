/*
 * Lists a host folder and gives its entries unique DOS names. Entries are described one by one,
 * sorted by host path and then named in two passes, first those whose own name fits and then the
 * rest with numbered aliases. Nothing is remembered between calls, so an alias depends on what the
 * folder holds at the time.
 */
#include "platform/dos/host/folder_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/dos/names.h"
#include "platform/dos/path.h"
#include "platform/dos/stamp.h"

namespace kestrel {
namespace {

std::string host_name(const FolderEntry& entry) {
    return entry.host_path.substr(entry.host_path.rfind('/') + 1);
}

std::optional<FolderEntry> describe(const std::string& path) {
    FolderEntry entry{path};
    struct stat status {};
    // lstat looks at a link itself, so a link is neither directory nor regular file and drops out
    // below. An entry that vanished since it was listed is skipped too.
    if (host_name(entry).starts_with('.') || lstat(path.c_str(), &status) != 0) return std::nullopt;
    entry.file.is_directory = S_ISDIR(status.st_mode);
    // DOS sizes have 32 bits, so a file of 4 GiB or more is left out.
    if (!entry.file.is_directory && (!S_ISREG(status.st_mode) || status.st_size > UINT32_MAX)) {
        return std::nullopt;
    }
    std::tm time{};
    localtime_r(&status.st_mtime, &time);
    entry.file.stamp = stamp_from_calendar(time);
    entry.file.size = entry.file.is_directory ? 0 : status.st_size;
    return entry;
}

std::string name_characters(std::string text) {
    std::erase_if(text, [](char c) { return !is_name_character(c); });
    return text;
}

FatName unused_alias(const std::string& name, std::set<FatName>& taken) {
    constexpr size_t kStemLength = 8;
    // Without a dot, rfind gives npos and the minimum makes the whole name the stem.
    const size_t dot = std::min(name.rfind('.'), name.size());
    const std::string stem = name_characters(name.substr(0, dot));
    const std::string extension = name_characters(name.substr(dot));
    for (int number = 1;; ++number) {
        const std::string tail = '~' + std::to_string(number);
        // The stem gives way to the number: "longnames.txt" becomes LONGNA~1.TXT, and at 10 the
        // stem shrinks to LONGN~10. The tail keeps the name from being empty even if filtering
        // removed the whole stem.
        const FatName alias = *fat_name(stem.substr(0, kStemLength - tail.size()) + tail + '.' + extension);
        if (taken.insert(alias).second) return alias;
    }
}

// Names that DOS can hold are given out first, so that an alias never takes one of them.
void give_dos_names(std::vector<FolderEntry>& entries) {
    std::set<FatName> taken;
    std::vector<FolderEntry*> unnamed;
    for (FolderEntry& entry : entries) {
        const std::string name = host_name(entry);
        // Host names that differ just in case share one DOS name. The first in order gets it, the
        // other an alias.
        if (dos_is_valid_name(name) && taken.insert(*fat_name(name)).second) {
            entry.file.name = *fat_name(name);
        } else {
            unnamed.push_back(&entry);
        }
    }
    for (FolderEntry* entry : unnamed) entry->file.name = unused_alias(host_name(*entry), taken);
}

}  // namespace

std::optional<std::vector<FolderEntry>> list_host_folder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator at(folder, error), end; !error && at != end;
         at.increment(error)) {
        if (auto entry = describe(at->path().string())) entries.push_back(std::move(*entry));
    }
    // An error midway ends the loop as well, and the partial list is dropped.
    if (error) return std::nullopt;
    // The host lists in no set order; sorting keeps aliases the same from one listing to the next
    // while the folder is unchanged.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.host_path < b.host_path; });
    give_dos_names(entries);
    return entries;
}

}  // namespace kestrel
