// Tables and their indexes. The first two bytes give the length of the table file; the rest is its index.
#include "fuzz/fuzz_workstation.h"
#include "platform/tables/database.h"
#include "platform/tables/table.h"

using namespace kestrel;

namespace {

// Reads each field both as text and as a number, whatever its declared type, in every record the
// walk reaches.
void read_every_field(Table& table) {
    for (bool more = table.top(); more && !table.at_end(); more = table.skip(1)) {
        for (const FieldSpec& spec : table.fields()) {
            const Field field = table.optional_field(spec.name);
            table.get_text(field);
            table.get_int(field);
        }
        table.is_deleted();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The length is little-endian and cut to what is there: bytes 0 and 1 ask for 256, but with
    // 100 bytes left the table gets all 100 and the index file is empty.
    const size_t table_size = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    const ByteView bytes(data + 2, size - 2);
    fuzz_put_file("FUZZ.DBF", bytes.first(table_size));
    fuzz_put_file("FUZZ.NDX", bytes.subspan(table_size));
    db_start();
    std::optional<Table> table = Table::open("FUZZ");
    if (!table) return 0;
    read_every_field(*table);
    if (table->open_index("FUZZ")) {
        // One low key and one high key, then the whole walk again with the index open.
        table->seek(0);
        table->seek(1e6);
        read_every_field(*table);
    }
    table->bottom();
    table->skip(-1);
    table->discard();
    return 0;
}
