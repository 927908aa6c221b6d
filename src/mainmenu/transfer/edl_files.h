// The main menu's operations on a saved EDL as a whole. Failures are reported.
#pragma once

#include <optional>

#include "edl/store/chains.h"

namespace kestrel {

// With its chains built, and its times and Both events as they are stored.
std::optional<EdlChains> onl_load_edl(int edl_number);

// Only the table: for an EDL that is changed and stays what it was.
bool onl_save_edl_table(const EdlChains& edl, int edl_number);

// A new EDL in the place of any of that number, whose mix and overlay files go. It is entered in the
// destination-tape list with the flag.
bool onl_save_edl(const EdlChains& edl, int edl_number, char tape_flag);

// Deletes its files and its line in the destination-tape list.
bool onl_remove_edl(int edl_number);

}  // namespace kestrel
