/*
 * Finds the overlay event that covers a frame, loads its still and works out where the event's
 * path has carried it. Both ways of drawing go through placement(): over() composes at once into
 * the layer's own picture, while other callers keep the placement and draw it later. The events
 * come from load(), so it has to run first.
 */
#include "tools/picmrg/overlays.h"

#include <algorithm>

#include "edl/overlay/overlay_file.h"
#include "engine/frame/overlay_path.h"
#include "media/media_names.h"
#include "media/still_file.h"
#include "platform/board/picture/compose.h"
#include "platform/dos/file.h"

namespace kestrel {

bool OverlayLayer::load(const std::string& list_name) {
    if (!dos_file_exists(list_name)) return true;
    OverlayFile file = ed_overlay_read(list_name);
    if (file.fault != OverlayFault::None) {
        error_ = "The overlay list " + list_name + " is damaged";
        return false;
    }
    events_ = std::move(file.list.events);
    return true;
}

// Each still is read once. A failed read is stored as a null entry, so the file is not tried
// again, yet the error is set anew on every request.
const Picture* OverlayLayer::still(int number) {
    auto found = stills_.find(number);
    if (found == stills_.end()) {
        const std::unique_ptr<StillImageFile> file =
            still_load(MediaName{MediaKind::Still, number}.file_name());
        std::unique_ptr<Picture> picture;
        if (file) {
            picture = std::make_unique<Picture>();
            std::copy(file->y.begin(), file->y.end(), picture->y.begin());
            std::copy(file->u.begin(), file->u.end(), picture->u.begin());
            std::copy(file->v.begin(), file->v.end(), picture->v.begin());
        }
        found = stills_.emplace(number, std::move(picture)).first;
    }
    if (!found->second) error_ = "Still " + MediaName{MediaKind::Still, number}.file_name() + " is missing";
    return found->second.get();
}

// The range is half open: an event from 100 to 130 covers frames 100 to 129. Where events overlap,
// the first in the list wins.
std::vector<OverlayEvent>::const_iterator OverlayLayer::covering(int32_t frame) const {
    return std::find_if(events_.begin(), events_.end(), [frame](const OverlayEvent& event) {
        return !event.is_black() && frame >= event.record_in && frame < event.record_out;
    });
}

void OverlayPlacement::draw(Picture& picture) const {
    if (still) picture_overlay(picture.planes(), still->planes(), offset.x, offset.y);
}

std::optional<OverlayPlacement> OverlayLayer::placement(int32_t frame) {
    const auto covering = this->covering(frame);
    if (covering == events_.end()) return OverlayPlacement{};
    const Picture* overlay = still(covering->still);
    if (!overlay) return std::nullopt;
    const Point offset = rtv_overlay_position(covering->path(), frame - covering->record_in);
    // A still that has moved out of view counts as no overlay; nullopt is kept for a missing
    // still.
    if (!rtv_overlay_in_view(offset)) return OverlayPlacement{};
    return OverlayPlacement{overlay, offset};
}

const Picture* OverlayLayer::over(const Picture& picture, int32_t frame) {
    const std::optional<OverlayPlacement> placement = this->placement(frame);
    if (!placement) return nullptr;
    if (!placement->still) return &picture;
    // The caller's picture stays untouched. The result is overwritten by the next call that
    // composes.
    composed_ = picture;
    placement->draw(composed_);
    return &composed_;
}

}  // namespace kestrel
