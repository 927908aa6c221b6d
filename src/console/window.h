// The window: the monitors and the status bar, each redrawn only when it has changed.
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
        bool changed = true;     // since it was last enlarged
        bool on_canvas = false;  // as it is now
        // A picture from the board comes at its own size and is scaled smoothly by the renderer alone.
        bool is_picture = false;
        Size picture_size;
    };

    struct MonitorPane {
        Monitor monitor;
        Pane pane;
        std::optional<std::uint32_t> version;
    };

    // The renderer and the panes' textures, made again whenever the window's surface is; the panes are
    // then filled again.
    bool start_renderer();
    std::vector<Pane*> panes();
    void make_texture(Pane& pane);
    void fill(Pane& pane, std::span<const std::uint32_t> pixels);
    void ready_picture_texture(Pane& pane, Size size);
    void show_video(Pane& pane);
    SDL_Texture* sharpened(Pane& pane, double scale);
    void copy(SDL_Texture* texture, const Rect& to);
    // Whether the canvas already holds what was drawn before; if not, it is black and holds no pane.
    bool ready_canvas(Size size);
    void present(std::span<const SDL_Rect> drawn);
    void draw();

    Owned<SDL_Window> window_{nullptr, SDL_DestroyWindow};
    Owned<SDL_Renderer> renderer_{nullptr, SDL_DestroyRenderer};
    // Where the renderer draws on the processor, it draws straight on the window's surface, whose pixels
    // stay from one picture to the next, and only the panes that changed go to the display.
    bool on_surface_ = false;
    bool surface_is_new_ = true;
    bool renderer_is_stale_ = false;
    std::uint32_t picture_format_ = SDL_PIXELFORMAT_IYUV;  // of the video monitor's texture
    Size desk_;
    std::vector<MonitorPane> monitors_;
    Pane status_pane_;
    std::optional<StatusText> status_;
    // Otherwise the whole window as last drawn, so that a change redraws only its own pane: a renderer may
    // lose what it presented.
    Owned<SDL_Texture> canvas_{nullptr, SDL_DestroyTexture};
    Size canvas_size_;
    std::optional<Font> font_;
    bool needs_drawing_ = true;
};

}  // namespace kestrel
