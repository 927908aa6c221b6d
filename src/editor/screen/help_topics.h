// The topics of edhelp.hlp that controls and dialogs open with F1.
#pragma once

namespace kestrel {

// The values are written out because they must match the topics in the help file; adding a name
// must not renumber the others. Numbers 1 and 28 have no name here. Controls may share a topic, as
// Seek and Cue do with 12.
enum EditorHelpTopic : int {
    kHelpIndex = 0,
    kHelpFiles = 2,
    kHelpConfiguration = 3,
    kHelpInfo = 4,
    kHelpQuit = 5,
    kHelpTrim = 6,
    kHelpLift = 7,
    kHelpEffects = 8,
    kHelpUndo = 9,
    kHelpOverwrite = 10,
    kHelpEdlList = 11,
    kHelpSeekAndCue = 12,
    kHelpPlaySource = 13,
    kHelpJogSource = 14,
    kHelpSourceList = 15,
    kHelpRecord = 16,
    kHelpPlayEdl = 17,
    kHelpJogEdl = 18,
    kHelpWindowSlider = 19,
    kHelpPictureTracks = 20,
    kHelpFirstAudioTrack = 21,
    kHelpOtherAudioTracks = 22,
    kHelpZoom = 23,
    kHelpTimeline = 24,
    kHelpMixer = 25,
    kHelpListNumber = 26,
    kHelpListWords = 27,
    kHelpSyncCounters = 29,
    kLastEditorHelpTopic = 30,
};

}  // namespace kestrel
