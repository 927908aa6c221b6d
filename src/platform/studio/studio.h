// The studio: the folder that holds all of a user's state. Opening it switches the workstation on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrel {

// The program that a workstation runs first.
inline constexpr std::string_view kFirstProgram = "ksstart";

// $XDG_DATA_HOME/kestrel, which is ~/.local/share/kestrel by default.
std::filesystem::path studio_default_folder();

class Studio {
public:
    Studio() = default;
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;
    ~Studio() { close(); }

    // Makes whatever the folder lacks, locks it and checks its disks. On failure error() tells the user why.
    bool open(const std::filesystem::path& folder);
    // Brings the program directory up to date with the build. Files that the build did not change are left
    // alone.
    bool install_support_files();
    void close();

    const std::string& error() const { return error_; }

private:
    bool lock(const std::filesystem::path& folder);
    bool switch_on(const std::filesystem::path& folder);
    bool prepare_folders();
    bool prepare_disks();
    bool fail(std::string error);

    int lock_file_ = -1;
    bool is_on_ = false;
    std::string error_;
};

// Gives a hard or optical drive a new, empty disk as its settings describe it; `drive` 0 is A:.
bool studio_format_drive(int drive);

}  // namespace kestrel
