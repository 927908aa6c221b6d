/*
 * Carries out a save as a list of renames and deletions that can be repeated safely.
 * edl_journal_commit writes the list and then calls edl_journal_finish, the same routine that
 * recovery uses, so both take one path. The journal is deleted last; until then each step may run
 * again.
 */
#include "edl/storage/save_journal.h"

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

// A line names a file that moves in ("+ REEL007.DBF") or goes ("- REEL007.NDX"), relative to the journal.
constexpr char kMovedIn = '+';
constexpr char kRemoved = '-';

std::string directory_of(std::string_view path) {
    return std::string(path.substr(0, path.size() - sys_file_name_part(path).size()));
}

bool carry_out(char action, const std::string& place) {
    if (action == kRemoved) return !dos_file_exists(place) || dos_remove(place);
    const std::string pending = edl_pending_name(place);
    // A pending file that is gone was already moved by an earlier run, so this counts as done.
    return !dos_file_exists(pending) || dos_replace(pending, place);
}

}  // namespace

std::string edl_pending_name(std::string_view path) {
    std::string name(path);
    if (!name.empty()) name.back() = '$';
    return name;
}

bool edl_journal_add_text(SaveJournal& journal, std::string_view path, std::string_view text) {
    // Listed before it is written, so that edl_journal_abandon also removes a file that was only
    // partly written.
    journal.written.emplace_back(path);
    return dos_write_text(edl_pending_name(path), text);
}

bool edl_journal_commit(const SaveJournal& journal) {
    std::string lines;
    // Names must be bare, because edl_journal_finish skips any that contain a directory.
    for (const std::string& place : journal.written) lines += format_text("%c %s\n", kMovedIn, place.c_str());
    for (const std::string& place : journal.removed) lines += format_text("%c %s\n", kRemoved, place.c_str());
    if (!dos_write_text(journal.path, lines)) {
        edl_journal_abandon(journal);
        return false;
    }
    return edl_journal_finish(journal.path);
}

void edl_journal_abandon(const SaveJournal& journal) {
    for (const std::string& place : journal.written) {
        if (dos_file_exists(edl_pending_name(place))) dos_remove(edl_pending_name(place));
    }
}

bool edl_journal_finish(std::string_view journal_path) {
    if (!dos_file_exists(journal_path)) return true;
    const std::optional<std::vector<std::string>> lines = dos_read_lines(journal_path);
    if (!lines) return false;
    const std::string directory = directory_of(journal_path);
    for (const std::string& line : *lines) {
        // A damaged journal must not reach beyond the files of its own directory.
        const std::string name = line.size() < 3 || line[1] != ' ' ? "" : line.substr(2);
        if (name.empty() || sys_file_name_part(name) != name) continue;
        // Stopping here leaves the journal in place, and the next finish starts again from its
        // first line.
        if (!carry_out(line[0], directory + name)) return false;
    }
    return dos_remove(journal_path);
}

void edl_finish_interrupted_saves() {
    // The result is ignored so that one failing journal does not hold up the others.
    for (const FoundFile& journal : dos_find("REEL???.SAV")) edl_journal_finish(journal.name);
}

}  // namespace kestrel
