/*
 * Turns an EDL's event chains into the text scripts that the video and audio tools read. Each
 * script is a header followed by lines giving a position, a source file, a length and a starting
 * frame, all counted in frames. The position runs on from line to line, and a last line fills up
 * to the total, which callers normally take from asm_total_length. Problems are reported through
 * the script's result while the text is being built; only the two write functions create files.
 */
#include "mainmenu/complete/assembly_scripts.h"

#include "base/text.h"
#include "edl/overlay/overlay_file.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

// Both AVI kinds share the letter A; the header adds a D after it for the CD-ROM kind.
char kind_letter(ExportKind kind) {
    if (kind == ExportKind::AviHardDrive || kind == ExportKind::AviCdRom) return 'A';
    return kind == ExportKind::Mov ? 'Q' : ' ';
}

// A transition that the next event brings takes the half of it that falls before its record in.
int32_t handed_over(const EdlChains& edl, EventIndex index) {
    const EventIndex next = edl.next(index, kVideoTrack);
    if (next == kNoEvent || edl[next].transition == Transition::Cut || edl[next].fx_file <= 0) return 0;
    // The odd frame falls before the cut: of a transition of 15 frames, 8 are taken from this
    // event and 7 from the next, which subtracts length / 2.
    return (edl[next].length + 1) / 2;
}

std::string video_lines(const EdlChains& edl, const VideoScriptSettings& settings, ScriptResult& result) {
    std::string text;
    int32_t p = 0;
    // Frames of the next event that a transition reaching past a short incoming event has played already.
    int32_t covered = 0;
    for (EventIndex index : edl_track_events(edl, kVideoTrack)) {
        const EdlEvent& event = edl[index];
        // Take an event at 0 to 100, then one at 100 to 200 with a transition of 15. The first
        // plays 92 frames, the effect file runs from 92 to 107, and the second plays its remaining
        // 93, ending at 200.
        int32_t length = event.record_out - event.record_in - handed_over(edl, index) - covered;
        // A freeze stays on its one source frame, so frames already played do not move its start.
        TimeCode source = event.play_in + (event.freeze ? 0 : covered);
        covered = 0;
        if (event.transition != Transition::Cut) {
            if (event.fx_file <= 0) {
                // The event goes on as a plain cut, and handed_over takes nothing from the one
                // before it, so the script has no hole and can still be used.
                result = ScriptResult::Faulty;
            } else if (event.length == 1 && event.freeze) {
                // The freeze holds the transition's one frame, which plays where the cut was.
                length += (event.length + 1) / 2;
                text += format_text("%ld: SFXV%03d, %ld @ 0 Z\n", static_cast<long>(p), event.fx_file,
                                    static_cast<long>(length));
                p += length;
                length = 0;
            } else {
                text +=
                    format_text("%ld: SFXV%03d, %d @ 0\n", static_cast<long>(p), event.fx_file, event.length);
                p += event.length;
                length -= event.length / 2;
                source += event.length / 2;
            }
        }
        if (length < 0) {
            // An incoming event of 5 frames under a transition of 15 has 5 - 7 = -2 left, so the
            // next event starts 2 frames later in its source and is 2 shorter.
            covered = -length;
            length = 0;
        }
        if (length != 0) {
            text +=
                format_text("%ld: REEL%03d, %ld @ %ld %c\n", static_cast<long>(p), event.roll,
                            static_cast<long>(length), static_cast<long>(source), event.freeze ? 'Z' : ' ');
            p += length;
        }
    }
    // Pictures that end at 900 in a total of 1000 get the line "900: REEL999, 100 @ 0".
    if (p < settings.total)
        text += format_text("%ld: REEL999, %ld @ 0\n", static_cast<long>(p),
                            static_cast<long>(settings.total - p));
    return text;
}

// The tracks come in rising order, and the mix lines and channel blocks both follow this list, so
// they match one to one.
std::vector<int> audio_tracks(const EdlChains& edl) {
    std::vector<int> tracks;
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        if (edl.head[track] != kNoEvent) tracks.push_back(track);
    }
    return tracks;
}

std::string mix_line(int track, const AudioScriptSettings& settings, bool has_audio) {
    if (!has_audio || settings.unmixed) return dos_support_path("UNMIXED.MIX") + "\n";
    // Track 2 of EDL 12 gives AUD2012.MIX.
    return format_text("AUD%d%03d.MIX\n", track, settings.edl_number);
}

std::string audio_header(const AudioScriptSettings& settings, int channels) {
    std::string text =
        format_text("%c%d F%ld", settings.mono ? 'M' : 'S', channels, static_cast<long>(settings.total));
    if (settings.movie) {
        // The mode is split into its flag and its bits: 0x90 gives T16, and 0x10 gives W16. A
        // stereo movie of two channels and 900 frames may read "S2 F900 T16,88200 R30 P4".
        const bool with_video = (settings.mode & 0x80) != 0;
        return text + format_text(" %c%d,%ld R%d P%d\n", with_video ? 'T' : 'W', settings.mode & 0x7F,
                                  static_cast<long>(settings.bytes_per_second), settings.fps, settings.p);
    }
    if (settings.bytes_per_second != 0)
        return text + format_text(" X%ld R%d P%d\n", static_cast<long>(settings.bytes_per_second),
                                  settings.fps, settings.p);
    return text + "\n";
}

}  // namespace

Script asm_video_script(const EdlChains& edl, const VideoScriptSettings& settings) {
    Script script;
    // Unset options are written as blanks, so each letter keeps its place on the line.
    script.text = format_text("F%ld R%d X%d Y%d %c %c%c\n", static_cast<long>(settings.total), settings.fps,
                              settings.x, settings.y, settings.recompress_all ? 'C' : ' ',
                              kind_letter(settings.kind), settings.kind == ExportKind::AviCdRom ? 'D' : ' ');
    script.text += format_text("%s\nREEL%03d.OVL\n%s\n\n", settings.output.c_str(), settings.edl_number,
                               settings.audio.c_str());
    script.text += video_lines(edl, settings, script.result);
    return script;
}

Script asm_audio_script(const EdlChains& edl, const AudioScriptSettings& settings) {
    const std::vector<int> tracks = audio_tracks(edl);
    Script script;
    // Without sound tracks the script still declares one channel, which must agree with the single
    // CHANNEL 0 block written below.
    const int channels = tracks.empty() ? 1 : static_cast<int>(tracks.size());
    script.text = audio_header(settings, channels) + settings.outputs + "\n";
    if (tracks.empty()) {
        script.text += mix_line(0, settings, false);
        script.text +=
            format_text("\nCHANNEL 0: V100\n0: AUDM999, %ld @ 0\n", static_cast<long>(settings.total));
        return script;
    }
    for (int track : tracks) script.text += mix_line(track, settings, true);
    for (int track : tracks) {
        script.text += format_text("\nCHANNEL %d: V100\n", track);
        int32_t p = 0;
        for (EventIndex index : edl_track_events(edl, track)) {
            const EdlEvent& event = edl[index];
            // Each event must begin where the last one ended. A gap or an overlap ends the script
            // at once, and the unfinished text must not be used; callers see this from the result.
            if (event.record_in != p) {
                script.result = ScriptResult::Faulty;
                return script;
            }
            script.text += format_text("%ld: AUD%c%03d, %ld @ %ld\n", static_cast<long>(p),
                                       track % 2 ? 'L' : 'R', event.roll, static_cast<long>(event.duration()),
                                       static_cast<long>(event.play_in));
            p += event.record_out - event.record_in;
        }
        if (p < settings.total)
            script.text += format_text("%ld: AUDM999, %ld @ 0\n", static_cast<long>(p),
                                       static_cast<long>(settings.total - p));
    }
    return script;
}

ScriptResult asm_write_video_list(const EdlChains& edl, const VideoScriptSettings& settings) {
    const Script script = asm_video_script(edl, settings);
    // The script is written even when it is faulty, and the caller learns of the fault from the
    // result. The audio list below is not written in that case.
    if (!dos_write_text(kVideoScriptFile, script.text)) return ScriptResult::NotCreated;
    return script.result;
}

ScriptResult asm_write_audio_list(const EdlChains& edl, const AudioScriptSettings& settings) {
    const Script script = asm_audio_script(edl, settings);
    if (script.result != ScriptResult::Written) return script.result;
    return dos_write_text(kAudioScriptFile, script.text) ? ScriptResult::Written : ScriptResult::NotCreated;
}

int32_t asm_total_length(const EdlChains& edl, int edl_number) {
    int32_t total = 0;
    for (int track = 0; track < kChainCount; ++track) {
        // Only the last event of each chain is looked at, which relies on the chains being in
        // record order.
        if (edl.tail[track] != kNoEvent) total = std::max(total, edl[edl.tail[track]].record_out);
    }
    const OverlayFile overlays = ed_overlay_read(ed_overlay_file_name(edl_number));
    for (const OverlayEvent& overlay : overlays.list.events) {
        // An overlay with neither a still nor a fade-in length adds nothing to the programme.
        if (overlay.still == kNoStill && overlay.in_length == 0) continue;
        // Without a still only the part of in_length after record_in counts, rounded up: 15 frames
        // at 100 end at 108. With a still the whole overlay counts, so it can make the total
        // longer than the tracks.
        const int32_t end = overlay.still == kNoStill ? overlay.record_in + (overlay.in_length + 1) / 2
                                                      : overlay.record_in + overlay.length();
        total = std::max(total, end);
    }
    return total;
}

}  // namespace kestrel
