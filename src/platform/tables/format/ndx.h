// The .NDX file of dBASE III with a numeric key: a B-tree of 512-byte pages behind a header page.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/tables/table.h"

namespace kestrel {

struct IndexEntry {
    double key = 0;
    RecordNumber record = 0;

    auto operator<=>(const IndexEntry&) const = default;
};

struct IndexContents {
    std::string key_expression;
    std::vector<IndexEntry> entries;  // in key order
};

// Nothing when the header is wrong, or the tree leaves the file or meets a page twice.
std::optional<IndexContents> ndx_parse(ByteView file);
Bytes ndx_serialise(const IndexContents& index);

}  // namespace kestrel
