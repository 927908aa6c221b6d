#include "mainmenu/transfer/edl_copy.h"

#include <algorithm>
#include <map>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/messages.h"
#include "mainmenu/passes/clean.h"
#include "mainmenu/passes/trace_back.h"
#include "mainmenu/transfer/edl_files.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

std::string on_drive(char drive, std::string_view name) {
    return std::string(1, drive) + ":" + std::string(name);
}

bool fail(std::string_view message = "EDL was not created") {
    job_message(kCopyFailsHeading, message);
    return false;
}

// A companion file that the source lacks must not survive from the target's old EDL.
bool copy_companions(const EdlCopy& copy) {
    const std::vector<std::string> from = edl_companion_files(copy.source.number);
    const std::vector<std::string> to = edl_companion_files(copy.target.number);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        const std::string source = on_drive(copy.source.drive, from[i]);
        const std::string target = on_drive(copy.target.drive, to[i]);
        if (dos_file_exists(source)) {
            if (!dos_copy_file(source, target)) return fail();
        } else if (dos_file_exists(target) && !dos_remove(target)) {
            return fail();
        }
    }
    return true;
}

bool copy_files(const EdlCopy& copy) {
    const bool traced = copy.trace == CopyTrace::ToTapes;
    const std::string table =
        traced ? edl_traced_table_name(copy.source.number) : edl_table_name(copy.source.number);
    const std::string target = on_drive(copy.target.drive, edl_table_name(copy.target.number));
    if (!dos_copy_file(on_drive(copy.source.drive, table + ".DBF"), target + ".DBF")) return fail();
    // The old index, and any unfinished save, belong to the old table.
    for (const std::string& old :
         {target + ".NDX", on_drive(copy.target.drive, edl_journal_name(edl_table_name(copy.target.number)))})
        if (dos_file_exists(old) && !dos_remove(old)) return fail();
    return copy_companions(copy);
}

// A copy traced to drop-frame tapes counts in their labels from then on, as the capture of such a tape does,
// whatever the flag of the EDL it came from.
char traced_copy_flag(const EdlCopy& copy) {
    const std::optional<std::vector<EdlEvent>> traced =
        edl_db_read_all(on_drive(copy.source.drive, edl_traced_table_name(copy.source.number)));
    const bool drop = traced && std::any_of(traced->begin(), traced->end(), [](const EdlEvent& event) {
                          return event.drop_frame && !event.is_black();
                      });
    return drop ? kDropFrameTape : copy.source_flag;
}

}  // namespace

bool onl_copy_edl(const EdlCopy& copy) {
    if (copy.trace == CopyTrace::AsIs && copy.source == copy.target) return fail();
    if (copy.trace == CopyTrace::ToAvsFiles) return onl_reverse_trace(copy.source.number, copy.target.number);
    // The trace's drop mode begins at non-drop for each event and lives only for its run, so a copy has
    // none of its own to save and restore around it.
    if (copy.trace == CopyTrace::ToTapes && !onl_trace_edl(copy.source.number, copy.single_level))
        return false;
    const char flag = copy.trace == CopyTrace::ToTapes ? traced_copy_flag(copy) : copy.source_flag;
    bool copied = copy_files(copy);
    if (copied && !dos_file_exists(on_drive(copy.target.drive, edl_table_name(copy.target.number) + ".DBF")))
        copied = fail();
    if (copied && copy.target.drive != 'A') copied = edl_desttape_set(copy.target.number, flag);
    if (copy.trace == CopyTrace::ToTapes)
        edl_fileset_delete(on_drive(copy.source.drive, edl_traced_table_name(copy.source.number)));
    return copied;
}

}  // namespace kestrel
