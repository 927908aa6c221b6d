// Reading the text sources of the support files, and stopping the build with a place when one is wrong.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace kestrel::assetgen {

// The support files by their DOS names.
using BuiltFiles = std::map<std::string, Bytes>;

[[noreturn]] void stop(std::string_view place, std::string_view problem);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, ByteView bytes);
// In name order; none when there is no such folder.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder);

// A line without its comment: words, and options written as name=value.
struct SourceLine {
    std::string place;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    const std::string& word(std::size_t index) const;
    int number(std::size_t index, int lowest, int highest, int base = 10) const;
    int option(const std::string& name, int otherwise) const;
};

// The lines that hold anything.
std::vector<SourceLine> read_source(const std::filesystem::path& path);

}  // namespace kestrel::assetgen
