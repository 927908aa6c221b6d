/*
 * Turns a text source into lines of words and name=value options that remember their place, and
 * does the plain file reading and writing of the build. A failed read or write, or a wrong value,
 * ends the program through stop(), so callers need no error path. Values are checked only when an
 * accessor asks for them; a surplus word passes unnoticed.
 */
#include "tools/assetgen/source.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/text.h"

namespace kestrel::assetgen {

void stop(std::string_view place, std::string_view problem) {
    std::cerr << place << ": error: " << problem << std::endl;
    // Ends at once, without destructors or exit handlers.
    std::_Exit(EXIT_FAILURE);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) stop(path.string(), "cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::filesystem::path& path, ByteView bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes_text(bytes)).flush()) stop(path.string(), "cannot be written");
}

std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::error_code missing;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        files.push_back(entry.path());
    // The iterator gives entries in no fixed order; the sort makes builds repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

const std::string& SourceLine::word(std::size_t index) const {
    if (index >= words.size()) stop(place, "the line is too short");
    return words[index];
}

// With base 16 and limits 0 to 255, "ff" gives 255 and "100" (256) stops the build; the message
// shows the limits in decimal.
int SourceLine::number(std::size_t index, int lowest, int highest, int base) const {
    const auto value = parse_int(word(index), base);
    if (!value || *value < lowest || *value > highest) {
        stop(place,
             format_text("\"%s\" is not a number from %d to %d", word(index).c_str(), lowest, highest));
    }
    return *value;
}

int SourceLine::option(const std::string& name, int otherwise) const {
    const auto found = options.find(name);
    if (found == options.end()) return otherwise;
    const auto value = parse_int(found->second);
    if (!value) stop(place, name + "= needs a number");
    return *value;
}

std::vector<SourceLine> read_source(const std::filesystem::path& path) {
    const std::string text = read_file(path);
    std::vector<SourceLine> lines;
    int number = 0;
    for (const std::string_view raw : split_lines(text)) {
        // Blank and comment lines are counted too, so the place matches an editor's line number.
        SourceLine line{.place = format_text("%s:%d", path.c_str(), ++number)};
        for (const std::string_view word : split_words(raw.substr(0, raw.find('#')))) {
            const auto sides = split(word, '=');
            if (sides.size() == 2 && !sides[0].empty()) {
                // A repeated name keeps its first value, as emplace does not replace.
                line.options.emplace(sides[0], sides[1]);
            } else {
                line.words.emplace_back(word);
            }
        }
        // A line with options but no word is dropped as well.
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace kestrel::assetgen
