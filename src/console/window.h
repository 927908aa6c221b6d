// The window: the monitors and the status bar, redrawn only when one of them has changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "console/layout.h"
#include "console/status_bar.h"
#include "platform/studio/monitors.h"

namespace kestrel {

class Window {
public:
    // On failure SDL_GetError() tells why.
    bool open();
    // Whether anything had to be drawn.
    bool refresh(const StatusText& status);
    // The window must be drawn again, and the enlargements too, whose pixels the renderer may have lost.
    void invalidate();
    // The size of one pixel of the VGA screen, in the units of mouse motion.
    double scale() const;

private:
    template <typename T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;

    // One picture on the desk.
    struct Pane {
        Rect place;
        Owned<SDL_Texture> texture{nullptr, SDL_DestroyTexture};
        // Pixels are multiplied into this before they are scaled smoothly, which keeps text sharp at any
        // size.
        Owned<SDL_Texture> enlarged{nullptr, SDL_DestroyTexture};
        int enlargement = 0;
        bool changed = true;  // since it was last enlarged
        // A picture from the board comes at its own size and is scaled smoothly by the renderer alone.
        bool is_picture = false;
        Size picture_size;
    };

    struct MonitorPane {
        Monitor monitor;
        Pane pane;
        std::optional<std::uint32_t> version;
    };

    Pane make_pane(const Rect& place);
    void fill(Pane& pane, std::span<const std::uint32_t> pixels);
    void ready_texture(Pane& pane, Size size);
    void show_video(Pane& pane);
    SDL_Texture* sharpened(Pane& pane, double scale);
    void copy(SDL_Texture* texture, const Rect& to);
    void draw();

    Owned<SDL_Window> window_{nullptr, SDL_DestroyWindow};
    Owned<SDL_Renderer> renderer_{nullptr, SDL_DestroyRenderer};
    Size desk_;
    std::vector<MonitorPane> monitors_;
    Pane status_pane_;
    StatusText status_;
    std::optional<Font> font_;
    bool needs_drawing_ = true;
};

}  // namespace kestrel
