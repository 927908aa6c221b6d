// Wildcards over 8.3 names, and the device names that exist in every directory.
#pragma once

#include <optional>
#include <string_view>

#include "platform/dos/fat/records.h"

namespace kestrel {

bool has_wildcards(std::string_view text);

// Like fat_name, but '?' may stand anywhere and '*' fills the rest of its part with it.
std::optional<FatName> fat_pattern(std::string_view text);
bool pattern_matches(const FatName& pattern, const FatName& name);

bool is_name_character(char c);

enum class Device { Nul, Console, Printer1, Printer2 };
std::optional<Device> device_named(std::string_view path);

}  // namespace kestrel
