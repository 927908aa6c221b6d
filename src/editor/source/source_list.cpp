/*
 * Turns the records of the scene log into entries of the source list. The log is read whole into
 * memory; the takes are then filtered, given their display text and appended. Building is
 * extending an empty list, so both ways share the same filter, limit and leading black entry.
 */
#include "editor/source/source_list.h"

#include <algorithm>

#include "base/text.h"
#include "job/messages.h"

namespace kestrel {
namespace {

constexpr TimeCode kBlackLength = 108000;

std::string letters_and_digits(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (is_digit(c) || (to_upper(c) >= 'A' && to_upper(c) <= 'Z')) kept += c;
    }
    return kept;
}

}  // namespace

std::string ed_source_text(const SceneRecord& take) {
    // Scene 0 is a take logged without a scene: it shows no scene number.
    const std::string scene = take.scene != 0 ? letters_and_digits(std::to_string(take.scene)) : "";
    std::string text = letters_and_digits(take.prefix) + scene + letters_and_digits(take.camera_angle) + "-" +
                       letters_and_digits(take.take) + " " + take.description;
    // The store keeps text in a field of 40 bytes with a closing zero, so 39 characters is also
    // the most that survives there.
    if (text.size() > kSourceTextLength) text.resize(kSourceTextLength);
    return text;
}

bool ed_source_filter_takes(const SourceQuery& query, const SceneRecord& take) {
    const auto words_match = [&] {
        const std::vector<std::string_view> words = split_words(query.words);
        // Without this, all_of over no words would be true and a blank filter would let every take
        // through.
        if (words.empty()) return false;
        const std::string description = to_lower(take.description);
        // Each word must occur somewhere, in any order, also inside a longer word: "dawn harb"
        // finds "Harbour at dawn".
        return std::ranges::all_of(words, [&](std::string_view word) {
            return description.find(to_lower(word)) != std::string::npos;
        });
    };
    switch (query.filter) {
        case SourceFilter::Scene: return take.scene == query.scene;
        case SourceFilter::Words: return words_match();
        case SourceFilter::SceneAndWords: return take.scene == query.scene && words_match();
        case SourceFilter::All: return true;
    }
    return false;
}

std::vector<SourceEntry> ed_source_list_build(std::span<const SceneRecord> takes, const SourceQuery& query) {
    std::vector<SourceEntry> list;
    ed_source_list_extend(list, takes, query);
    return list;
}

void ed_source_list_extend(std::vector<SourceEntry>& list, std::span<const SceneRecord> takes,
                           const SourceQuery& query) {
    // Only an empty list gets the black entry, so it stays first and is not added again when the
    // list is extended.
    if (list.empty())
        list.push_back({.reel = SourceEntry::kBlackRollNumber, .out = kBlackLength, .text = "Black Video"});
    // 4 times 300 gives 1200 entries. Black counts as one of them, which leaves room for 1199
    // takes.
    constexpr size_t kMostEntries = kSourcesPerPage * kMostSourcePages;
    for (const SceneRecord& take : takes) {
        if (list.size() >= kMostEntries) break;
        if (take.deleted || !ed_source_filter_takes(query, take)) continue;
        // play_in is given twice, as the in point and as the position where the source is first
        // shown.
        list.push_back({take.roll, take.play_in, take.play_out, take.play_in, ed_source_text(take)});
    }
}

bool ed_source_filter_extends(std::string& typed) {
    // Only the first two characters count: "+dawn" becomes " dawn" and extends, while a '+'
    // further on stays part of the filter.
    for (size_t at = 0; at < std::min<size_t>(typed.size(), 2); ++at) {
        if (typed[at] != '+') continue;
        typed[at] = ' ';
        return true;
    }
    return false;
}

std::vector<SceneRecord> ed_read_scene_log() {
    std::vector<SceneRecord> takes;
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Open);
    if (!scenes) {
        job_message("Scenes File Error", "Invalid Job or Missing File");
        return takes;
    }
    // A missing index is reported, but the takes are still read.
    if (!scenes->has_index()) job_message("Scenes Index Error", "Please Re-index File");
    for (bool more = scenes->top(); more; more = scenes->skip()) {
        SceneRecord take = log_read_scene(*scenes);
        if (!take.deleted) takes.push_back(std::move(take));
    }
    scenes->close();
    return takes;
}

}  // namespace kestrel
