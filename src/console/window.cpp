#include "console/window.h"

#include <SDL_opengl.h>

#include <cmath>
#include <string_view>

#include "platform/machine/outputs.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

std::uint32_t version_of(Monitor monitor) {
    if (monitor == Monitor::Video) return machine_monitor_serial();
    return gfx_screen_version() + (machine_settings().monitors == 1 ? machine_monitor_serial() : 0);
}

// The names of GL implementations that draw on the processor, as on a display without a graphics card. SDL's
// own software renderer does the same work for a fraction of their cost.
constexpr std::string_view kProcessorGl[] = {"llvmpipe", "softpipe", "Software Rasterizer"};

bool draws_gl_on_the_processor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl"))
        return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = get_string != nullptr ? get_string(GL_RENDERER) : nullptr;
    if (name == nullptr) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const std::string_view each : kProcessorGl) {
        if (text.find(each) != std::string_view::npos) return true;
    }
    return false;
}

Size usable_display_size(Size fallback) {
    SDL_Rect bounds;
    return SDL_GetDisplayUsableBounds(0, &bounds) == 0 ? Size{bounds.w, bounds.h} : fallback;
}

}  // namespace

bool Window::open() {
    desk_ = desk_size(machine_settings().monitors);
    const Size size = first_window_size(desk_, usable_display_size(desk_));
    window_.reset(SDL_CreateWindow("Kestrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_.get(), desk_.width / 2, desk_.height / 2);
    // The board's pictures are video-range BT.601.
    SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
    if (renderer_ && draws_gl_on_the_processor(renderer_.get())) {
        renderer_.reset();
        // The window's pixels then go to the display as they are, not through GL once more.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) return false;

    for (const Monitor monitor : studio_monitors()) {
        const int left = static_cast<int>(monitors_.size()) * kScreenWidth;
        Pane pane = monitor == Monitor::Video ? Pane{.place = kScreenRect.moved(left, 0), .is_picture = true}
                                              : make_pane(kScreenRect.moved(left, 0));
        monitors_.push_back({monitor, std::move(pane)});
    }
    status_pane_ = make_pane({0, kScreenHeight, desk_.width - 1, desk_.height - 1});
    font_ = studio_font(kScreenFontName);
    return status_pane_.texture != nullptr;
}

bool Window::refresh(const StatusText& status) {
    for (MonitorPane& each : monitors_) {
        const std::uint32_t version = version_of(each.monitor);
        if (each.version == version) continue;
        if (each.pane.is_picture) {
            show_video(each.pane);
        } else {
            fill(each.pane, studio_monitor_image(each.monitor));
        }
        each.version = version;
    }
    if (font_ && status != status_)
        fill(status_pane_, draw_status_bar(status, *font_, machine_settings().monitors));
    status_ = status;

    if (!needs_drawing_) return false;
    draw();
    needs_drawing_ = false;
    return true;
}

void Window::invalidate() {
    for (MonitorPane& each : monitors_) each.pane.changed = true;
    status_pane_.changed = true;
    needs_drawing_ = true;
}

double Window::scale() const {
    Size size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    return place_desk(desk_, size).scale;
}

Window::Pane Window::make_pane(const Rect& place) {
    Pane pane = {.place = place};
    pane.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         place.width(), place.height()));
    return pane;
}

void Window::fill(Pane& pane, std::span<const std::uint32_t> pixels) {
    SDL_UpdateTexture(pane.texture.get(), nullptr, pixels.data(), pane.place.width() * sizeof(std::uint32_t));
    pane.changed = true;
    needs_drawing_ = true;
}

void Window::ready_texture(Pane& pane, Size size) {
    if (pane.texture && pane.picture_size == size) return;
    pane.picture_size = size;
    pane.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                                         size.width, size.height));
    SDL_SetTextureScaleMode(pane.texture.get(), SDL_ScaleModeLinear);
}

void Window::show_video(Pane& pane) {
    const VideoPlanes picture = studio_video_planes();
    ready_texture(pane, {picture.y.width, picture.y.height});
    SDL_UpdateYUVTexture(pane.texture.get(), nullptr, picture.y.pixels.data(), picture.y.width,
                         picture.cb.pixels.data(), picture.cb.width, picture.cr.pixels.data(),
                         picture.cr.width);
    needs_drawing_ = true;
}

SDL_Texture* Window::sharpened(Pane& pane, double scale) {
    const int enlargement = static_cast<int>(std::ceil(scale));
    SDL_SetTextureScaleMode(pane.texture.get(), scale < 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (scale < 1 || scale == enlargement) return pane.texture.get();

    if (pane.enlargement != enlargement) {
        pane.enlargement = enlargement;
        pane.changed = true;
        pane.enlarged.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                              SDL_TEXTUREACCESS_TARGET, pane.place.width() * enlargement,
                                              pane.place.height() * enlargement));
    }
    if (!pane.enlarged) return pane.texture.get();
    if (!pane.changed) return pane.enlarged.get();
    pane.changed = false;
    SDL_SetTextureScaleMode(pane.enlarged.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_.get(), pane.enlarged.get());
    SDL_RenderCopy(renderer_.get(), pane.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    return pane.enlarged.get();
}

void Window::copy(SDL_Texture* texture, const Rect& to) {
    const SDL_Rect target = {to.left, to.top, to.width(), to.height()};
    SDL_RenderCopy(renderer_.get(), texture, nullptr, &target);
}

void Window::draw() {
    Size size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    const Placement placement = place_desk(desk_, size);

    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_.get());
    for (MonitorPane& each : monitors_) {
        SDL_Texture* texture =
            each.pane.is_picture ? each.pane.texture.get() : sharpened(each.pane, placement.scale);
        copy(texture, placement.to_window(each.pane.place));
    }
    copy(sharpened(status_pane_, placement.scale), placement.to_window(status_pane_.place));
    SDL_RenderPresent(renderer_.get());
}

}  // namespace kestrel
