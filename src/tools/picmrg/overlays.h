// The stills of an EDL's overlay list laid over the programme's pictures, at the places that playback puts
// them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edl/overlay/overlay_list.h"
#include "platform/board/picture/picture.h"
#include "platform/graphics/geometry.h"

namespace kestrel {

// A still and where it lies over a picture; none where nothing is laid over it.
struct OverlayPlacement {
    const Picture* still = nullptr;
    Point offset;

    // Lays the still over the picture.
    void draw(Picture& picture) const;
};

class OverlayLayer {
public:
    // A missing list has no overlays; a damaged one is an error.
    bool load(const std::string& list_name);

    // The picture with the frame's overlay on it; the same picture where there is none. Nothing when the
    // still is missing, with `error` saying which.
    const Picture* over(const Picture& picture, int32_t frame);
    // The still that lies over the frame and where, which stays valid as long as the layer; nothing when the
    // still is missing, with `error` saying which. Its stills are read here, so that `draw` can run anywhere.
    std::optional<OverlayPlacement> placement(int32_t frame);
    const std::string& error() const { return error_; }
    // Whether a still is laid over the frame.
    bool covers(int32_t frame) const { return covering(frame) != events_.end(); }

private:
    const Picture* still(int number);
    std::vector<OverlayEvent>::const_iterator covering(int32_t frame) const;

    std::vector<OverlayEvent> events_;
    std::map<int, std::unique_ptr<Picture>> stills_;
    Picture composed_;
    std::string error_;
};

}  // namespace kestrel
