// Saving a set of files so that a crash leaves either the whole old set or the whole new one.
//
// Each new file is first written under a pending name beside its own (REEL007.DB$ for REEL007.DBF). Once
// all are on the disk a journal lists them, and they take their places; a journal that a crash left behind
// is finished by the next reader of the set, before it reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct SaveJournal {
    std::string path;                  // "REEL007.SAV", in the directory of the files
    std::vector<std::string> written;  // the places of the pending files
    std::vector<std::string> removed;  // files that the new set has no more
};

// The last letter of the extension becomes '$'.
std::string edl_pending_name(std::string_view path);

// Writes the text under the file's pending name. False when it could not be written.
bool edl_journal_add_text(SaveJournal& journal, std::string_view path, std::string_view text);

// Writes the journal, then moves the files into place and removes what is to go. False, and nothing has
// changed, when the journal cannot be written; false too when a move failed: the next finish completes it.
bool edl_journal_commit(const SaveJournal& journal);

// Removes the pending files of a save that failed before its journal was written.
void edl_journal_abandon(const SaveJournal& journal);

// Completes the journal that a crash interrupted, if there is one. False when that fails.
bool edl_journal_finish(std::string_view journal_path);

// The same for every EDL of the current directory, so that one saved for the first time is found again.
void edl_finish_interrupted_saves();

}  // namespace kestrel
