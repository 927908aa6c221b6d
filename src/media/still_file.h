// Overlay stills, STILnnn.UVI: a raw 256 x 240 picture and a label.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/catalog.h"

namespace kestrel {

inline constexpr size_t kStillLabelLength = 30;
inline constexpr size_t kStillPictureBytes = 69120;

struct StillDescriptor {
    std::array<char, 4> signature{'V', 'U', 'V', 'I'};
    std::array<char, kStillLabelLength> label{};  // padded with blanks
    std::array<uint8_t, 2> flags{1, 1};

    bool has_signature() const { return signature == StillDescriptor{}.signature; }
    void set_label(std::string_view text);
};

// The file, byte for byte. As an overlay, a pixel with Y = 0 is transparent.
struct StillImageFile {
    std::array<uint8_t, 256 * 240> y{};
    std::array<uint8_t, 64 * 60> u{};
    std::array<uint8_t, 64 * 60> v{};
    StillDescriptor descriptor;
};
static_assert(sizeof(StillImageFile) == 69156);
static_assert(offsetof(StillImageFile, descriptor) == kStillPictureBytes);

// Null when the file is missing, short or has no signature.
std::unique_ptr<StillImageFile> still_load(std::string_view path);

// Replaces the file in one step. It must be registered before it can be shown.
[[nodiscard]] bool still_save(std::string_view path, const StillImageFile& still);

// Puts the label and the flags into the still's catalogue entry.
void still_describe_entry(CatalogFileEntry& entry, const StillDescriptor& descriptor);

// By still number, 0 to 595; false for any other.
bool still_present(int number);

// "Empty Overlay" for 0, the catalogued label of a present still (with its padding), else empty.
std::string ed_still_label(int number);

}  // namespace kestrel
