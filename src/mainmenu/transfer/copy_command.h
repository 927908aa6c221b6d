// "Select Copy Type": copying an EDL as it is, traced, reverse-traced or as bumpers, and importing a list.
#pragma once

namespace kestrel {

void onl_copy_command();

}  // namespace kestrel
