/*
 * Reads and writes an index file as a flat list of entries; the tree exists only in the file and
 * is built anew for each write. ndx_parse() walks down from the root and collects the leaves from
 * left to right. ndx_serialise() works from the bottom up: first the leaves, then levels of
 * pointers until a single page, the root, is left, and at last the header in page 0.
 */
#include "platform/tables/format/ndx.h"

#include "base/text.h"

namespace kestrel {
namespace {

constexpr size_t kPageSize = 512;
constexpr uint16_t kNumericKey = 1;
constexpr int kDeepestTree = 32;

// In a leaf `child` is 0. In any other page the key is the greatest below `child`, and one more child,
// without a key, follows the last slot.
struct Slot {
    LeU32 child;
    LeU32 record;
    Little<double> key;
};
static_assert(sizeof(Slot) == 16);

constexpr size_t kSlotsPerPage = 31;

struct Page {
    LeU32 key_count;
    std::array<Slot, kSlotsPerPage> slots;
    LeU32 child_after_full_page;
    std::array<uint8_t, 8> unused{};

    // A page with 31 keys has 32 children. The slots hold the first 31, and the last one lies
    // directly behind them.
    uint32_t child(size_t index) const {
        return index < kSlotsPerPage ? slots[index].child : child_after_full_page;
    }
};
static_assert(sizeof(Page) == kPageSize);

struct NdxHeader {
    LeU32 root_page;
    LeU32 page_count;
    LeU32 reserved;
    LeU16 key_size = sizeof(double);
    LeU16 keys_per_page = kSlotsPerPage;
    LeU16 key_type = kNumericKey;
    LeU16 slot_size = sizeof(Slot);
    std::array<uint8_t, 3> reserved_too{};
    uint8_t unique = 0;
    std::array<char, 488> key_expression{};
};
static_assert(offsetof(NdxHeader, key_expression) == 24 && sizeof(NdxHeader) == kPageSize);

class TreeReader {
public:
    explicit TreeReader(ByteView file) : file_(file), visited_(file.size() / kPageSize) {}

    bool read(uint32_t number, int depth, std::vector<IndexEntry>& entries) {
        // Page 0 is the header, so it is no valid child. Marking the visited pages stops loops and
        // shared subtrees, and the depth limit bounds the recursion. A number below
        // visited_.size() means that the whole page lies in the file, so the read below has a
        // value to dereference.
        if (number == 0 || number >= visited_.size() || visited_[number] || depth > kDeepestTree)
            return false;
        visited_[number] = true;
        const Page page = *read_record<Page>(file_, number * kPageSize);
        if (page.key_count > kSlotsPerPage) return false;
        if (page.child(0) == 0) {
            for (const Slot& slot : std::span(page.slots).first(page.key_count)) {
                entries.push_back({slot.key, static_cast<RecordNumber>(slot.record)});
            }
            return true;
        }
        // There is one child more than there are keys, hence `<=`. The check of key_count above
        // keeps the index at 31 or less.
        for (size_t index = 0; index <= page.key_count; ++index) {
            if (!read(page.child(index), depth + 1, entries)) return false;
        }
        return true;
    }

private:
    ByteView file_;
    std::vector<bool> visited_;
};

// Spreads one level's slots evenly over new pages, and gives the slots that point to those.
std::vector<Slot> append_level(Bytes& file, std::span<const Slot> slots, bool leaves) {
    std::vector<Slot> above;
    // Each page takes its share of what is left, rounded up: 32 slots become 16 and 16, not 31 and
    // 1. An empty index still gets one leaf, which serves as its root.
    for (size_t left = std::max<size_t>(divide_rounding_up(slots.size(), kSlotsPerPage), 1); left > 0;
         --left) {
        const std::span<const Slot> share = slots.first(divide_rounding_up(slots.size(), left));
        slots = slots.subspan(share.size());
        Page page;
        // The last child of an inner page has no counted key, so 16 children make a key_count of
        // 15.
        page.key_count = share.size() - (leaves ? 0 : 1);
        std::copy(share.begin(), share.end(), page.slots.begin());
        // The size of the file before the page is appended gives the number of that page.
        above.push_back({.child = static_cast<uint32_t>(file.size() / kPageSize),
                         .key = share.empty() ? 0.0 : share.back().key.get()});
        append_record(file, page);
    }
    return above;
}

}  // namespace

std::optional<IndexContents> ndx_parse(ByteView file) {
    const auto header = read_record<NdxHeader>(file);
    if (!header || header->key_type != kNumericKey || header->key_size != sizeof(double) ||
        header->slot_size != sizeof(Slot)) {
        return std::nullopt;
    }
    IndexContents index{std::string(trim(field_text(header->key_expression)))};
    if (!TreeReader(file).read(header->root_page, 0, index.entries)) return std::nullopt;
    return index;
}

Bytes ndx_serialise(const IndexContents& index) {
    std::vector<Slot> slots;
    slots.reserve(index.entries.size());
    for (const IndexEntry& entry : index.entries) {
        slots.push_back({.record = static_cast<uint32_t>(entry.record), .key = entry.key});
    }
    // The header's page is reserved first, so the first leaf is page 1. For example, 1000 entries
    // make 33 leaves, 2 pages above them and a root; the root is page 36 and page_count is 37.
    Bytes file(kPageSize);
    slots = append_level(file, slots, true);
    while (slots.size() > 1) slots = append_level(file, slots, false);

    NdxHeader header;
    header.root_page = slots.front().child;
    header.page_count = file.size() / kPageSize;
    set_field_text(header.key_expression, index.key_expression + ' ');
    write_record(file, 0, header);
    return file;
}

}  // namespace kestrel
