// What lies behind a Table. A closed one is an empty TableState.
#pragma once

#include <optional>
#include <string>

#include "platform/tables/format/dbf.h"
#include "platform/tables/index.h"

namespace kestrel {

struct TableState {
    std::string path;
    TableContents contents;
    std::optional<Index> index;
    bool unsaved = false;

    RecordNumber current = 0;
    std::string buffer = " ";
    bool buffer_overflowed = false;  // a number did not fit its field

    bool check_open() const;
    bool check_record(RecordNumber number) const;
    bool save();
    bool close();
};

}  // namespace kestrel
