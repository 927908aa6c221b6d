#include "media/media_names.h"

#include "base/text.h"
#include "media/system_block.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

struct NameForm {
    MediaKind kind;
    const char* prefix;
    const char* extension;
    int catalog_base;
    int first_number;
    int last_number;
};

// In the order of MediaKind.
constexpr NameForm kForms[] = {
    {MediaKind::Video, "REEL", "AVS", kVideoFileBase, 1, kBlackFileNumber},
    {MediaKind::LeftAudio, "AUDL", "AVS", kLeftAudioFileBase, 1, kBlackFileNumber},
    {MediaKind::MonoAudio, "AUDM", "AVS", kLeftAudioFileBase, 1, kBlackFileNumber},
    {MediaKind::RightAudio, "AUDR", "AVS", kRightAudioFileBase, 1, kBlackFileNumber},
    {MediaKind::Effect, "SFXV", "AVS", kEffectFileBase, 1, kLastEffectNumber},
    {MediaKind::Still, "STIL", "UVI", kStillFileBase, 0, kLastStillNumber},
};

constexpr size_t kPrefixLength = 4;
constexpr size_t kNumberLength = 3;

const NameForm& form_of(MediaKind kind) {
    return kForms[static_cast<size_t>(kind)];
}

}  // namespace

int MediaName::catalog_number() const {
    return form_of(kind).catalog_base + number;
}

bool MediaName::is_audio() const {
    return kind == MediaKind::LeftAudio || kind == MediaKind::MonoAudio || kind == MediaKind::RightAudio;
}

std::string MediaName::file_name() const {
    return format_text("%s%03d.%s", form_of(kind).prefix, number, form_of(kind).extension);
}

std::string MediaName::job_path(char drive_letter) const {
    return dos_join_path(system_block().job_dir(drive_letter), file_name());
}

std::optional<MediaName> media_parse_name(std::string_view path) {
    const std::string_view file_name = sys_file_name_part(path);
    const int number = leading_int(columns(file_name, kPrefixLength, kNumberLength));
    for (const NameForm& form : kForms) {
        const MediaName name{form.kind, number};
        const bool in_range = number >= form.first_number && number <= form.last_number;
        if (in_range && equals_ignoring_case(file_name, name.file_name())) return name;
    }
    return std::nullopt;
}

}  // namespace kestrel
