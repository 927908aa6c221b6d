// The placement rule of both conventional and expanded memory.
#pragma once

#include <cstddef>
#include <map>
#include <optional>

namespace kestrel::machine_detail {

// The lowest start in [first, end) with `size` free units, given the blocks in use as start and size.
inline std::optional<std::size_t> first_fit(const std::map<std::size_t, std::size_t>& used, std::size_t first,
                                            std::size_t end, std::size_t size) {
    std::size_t candidate = first;
    for (const auto& [start, length] : used) {
        if (start - candidate >= size) break;
        candidate = start + length;
    }
    if (end - candidate < size) return std::nullopt;
    return candidate;
}

}  // namespace kestrel::machine_detail
