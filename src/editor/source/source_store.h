// Where the source list is kept: four pages of the editor's expanded memory, one 54-byte record a source,
// room for the 300 pages of four that the list may have.
#pragma once

#include <span>
#include <vector>

#include "editor/source/source_list.h"
#include "platform/machine/ems.h"

namespace kestrel {

constexpr int kSourceStorePages = 4;

// Puts the list in the handle's pages from `first_page` on; without a handle it stays in ordinary memory.
void ed_source_store_attach(EmsHandle handle, int first_page);

int ed_source_store_count();
SourceEntry ed_source_store_at(int index);
void ed_source_store_put(int index, const SourceEntry& entry);
std::vector<SourceEntry> ed_source_store_read();
// Keeps as many as there is room for.
void ed_source_store_write(std::span<const SourceEntry> entries);

}  // namespace kestrel
