// The editor's sources: black video and the takes of the job's scene log, filtered by scene number and by
// words of the description, as the paged list shows them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "job/scene_table.h"

namespace kestrel {

constexpr int kSourcesPerPage = 4;
constexpr int kMostSourcePages = 300;
constexpr size_t kSourceTextLength = 39;

struct SourceEntry {
    int reel = kBlackRollNumber;
    TimeCode in = 0;
    TimeCode out = 0;
    TimeCode position = 0;  // where the source is shown
    std::string text;
    bool operator==(const SourceEntry&) const = default;

    static constexpr int kBlackRollNumber = 999;
};

enum class SourceFilter { Scene = 0, Words = 1, SceneAndWords = 2, All = 3 };

struct SourceQuery {
    SourceFilter filter = SourceFilter::All;
    int scene = 0;
    std::string words;
};

// "A12B-3 Harbour at dawn": prefix, scene, camera angle, take and description, within 39 characters.
std::string ed_source_text(const SceneRecord& take);
bool ed_source_filter_takes(const SourceQuery& query, const SceneRecord& take);

// Black video first, then the takes that the filter lets through, at most 300 pages of four.
std::vector<SourceEntry> ed_source_list_build(std::span<const SceneRecord> takes, const SourceQuery& query);

// Goes on from a list built before: the takes that the filter lets through are added after its entries,
// within the same 300 pages.
void ed_source_list_extend(std::vector<SourceEntry>& list, std::span<const SceneRecord> takes,
                           const SourceQuery& query);

// A typed filter that begins with '+' (or has it second) extends the list rather than starting it again; the
// '+' becomes a blank. True when it did.
bool ed_source_filter_extends(std::string& typed);

// The takes of the scene log in its order; none when it cannot be opened, which is reported.
std::vector<SceneRecord> ed_read_scene_log();

}  // namespace kestrel
