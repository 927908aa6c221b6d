// Rendering one transition into an effect file: both sources decoded frame by frame on the board, mixed by
// the pattern's generator, compressed and stored, then entered in the catalogue.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

// A side of a transition: its reel (999 is black, of which nothing is read) and the first source frame.
struct FxSource {
    int reel = 0;
    int32_t start = 0;
    bool frozen = false;  // holds the start frame throughout
};

// What a render gives back. Catalogue refusals come back as their own (negative) codes.
enum class FxRenderError : int16_t {
    None = 0,
    PastEndOfSource = -0x10,
    CannotCreate = -0x20,
    NoGenerator = -0x18,
    TemplateMissing = -0x30,
    TemplateShort = -0x38,
    WriteFailed = -0x40,
    DamagedSource = -0x80,
    ZeroLength = -0x90,
};

// Renders `length` frames of the effect `code` from `a` (outgoing) to `b` (incoming) into `path` and
// registers it. On any failure no file is left at `path`. Leaves the board showing full-screen pictures.
int16_t ed_fx_render(const FxSource& a, const FxSource& b, std::string_view path, int length, int16_t code);

}  // namespace kestrel
