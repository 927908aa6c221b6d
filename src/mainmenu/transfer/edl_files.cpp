/*
 * Joins an EDL's files to its destination-tape line, so that onl_save_edl and onl_remove_edl treat
 * the two together.
 */
#include "mainmenu/transfer/edl_files.h"

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/messages.h"
#include "platform/dos/directory.h"

namespace kestrel {

std::optional<EdlChains> onl_load_edl(int edl_number) {
    EdlChains edl;
    if (!edl_db_load(edl, edl_table_name(edl_number))) return std::nullopt;
    return edl;
}

bool onl_save_edl_table(const EdlChains& edl, int edl_number) {
    return edl_db_save(edl, edl_table_name(edl_number));
}

// The tape line is prepared first but committed last, so a table that cannot be saved never
// reaches the commit.
bool onl_save_edl(const EdlChains& edl, int edl_number, char tape_flag) {
    FileBatch tape_list;
    if (!edl_desttape_set(tape_list, edl_number, tape_flag) || !onl_save_edl_table(edl, edl_number))
        return false;
    for (const std::string& file : edl_companion_files(edl_number)) dos_remove(file);
    return tape_list.commit();
}

bool onl_remove_edl(int edl_number) {
    // If the files cannot be deleted, the tape line is not touched.
    if (edl_fileset_delete(edl_table_name(edl_number)) && edl_desttape_remove(edl_number)) return true;
    job_message("File Error:", "Remove EDL Fails");
    return false;
}

}  // namespace kestrel
