// The scripts that the picture and sound tools carry out, as they read them.
#include <string_view>

#include "tools/audbake/audio_script.h"
#include "tools/picmrg/video_script.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const PictureScriptResult pictures = merge_parse_script(text); pictures.script) {
        const PictureScript& script = *pictures.script;
        for (const PicturePiece& piece : script.pieces) {
            script.piece_at(piece.record);
            script.piece_at(piece.record + piece.length - 1);
        }
        script.piece_at(script.total);
    }
    bake_parse_script(text);
    return 0;
}
