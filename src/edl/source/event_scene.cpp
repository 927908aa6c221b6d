/*
 * Asks the log for one take by reel and position, and drops it if it ends earlier.
 */
#include "edl/source/event_scene.h"

namespace kestrel {

std::optional<SceneRecord> edl_find_scene_of_event(Table& scenes, TimeCode position, int reel) {
    std::optional<SceneRecord> take = log_take_starting_by(scenes, reel, position);
    return take && take->play_out >= position ? take : std::nullopt;
}

}  // namespace kestrel
