// The PC speaker. It sounds through the workstation's speakers.
#pragma once

namespace kestrel {

// Sets the pitch; 4000 gives about 612 Hz, and larger is higher.
void sys_speaker_tone(int pitch);
void sys_speaker_on();
void sys_speaker_off();
// The warning beep. It takes three ticks.
void sys_beep();

}  // namespace kestrel
