/*
 * Shows the monitors and the status bar in an SDL window. refresh compares versions, loads the
 * pixels that changed into the panes' textures and, if anything needs it, calls draw, which copies
 * the panes that are out of date and presents the result. With on_surface_ set, a software
 * renderer draws on the window's surface; otherwise the panes gather on a canvas texture that is
 * copied to the window. open comes first, and invalidate only marks work for the next refresh.
 */
#include "console/window.h"

#include <SDL_opengl.h>

#include <cmath>
#include <string_view>

#include "platform/machine/outputs.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

// With a single monitor the video serial is added to the screen's version, so that a step in
// either makes refresh fill the pane again.
std::uint32_t version_of(Monitor monitor) {
    if (monitor == Monitor::Video) return machine_monitor_serial();
    return gfx_screen_version() + (machine_settings().monitors == 1 ? machine_monitor_serial() : 0);
}

// The names of GL implementations that draw on the processor, as on a display without a graphics card. SDL's
// own software renderer does the same work for a fraction of their cost.
constexpr std::string_view kProcessorGl[] = {"llvmpipe", "softpipe", "Software Rasterizer"};

// Asks GL itself for its name, which works because creating the renderer has made a GL context
// current. The prefix takes in SDL's OpenGL ES renderers too. Where nothing can be learned the
// answer is false, and the renderer is kept.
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

bool draws_on_the_processor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || draws_gl_on_the_processor(renderer));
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
    if (!renderer_) return false;
    // The first renderer doubles as a probe. If it draws on the processor it is dropped before
    // start_renderer asks for the window's surface, because SDL does not allow that surface beside
    // a renderer made for the window. The hint has to be set before that request as well.
    on_surface_ = draws_on_the_processor(renderer_.get());
    if (on_surface_) {
        renderer_.reset();
        // The window's pixels then go to the display as they are, not through GL once more.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    for (const Monitor monitor : studio_monitors()) {
        // The count of panes so far gives the place: the first monitor starts at 0, the second at
        // kScreenWidth.
        const int left = static_cast<int>(monitors_.size()) * kScreenWidth;
        monitors_.push_back(
            {monitor, {.place = kScreenRect.moved(left, 0), .is_picture = monitor == Monitor::Video}});
    }
    status_pane_ = {.place = {0, kScreenHeight, desk_.width - 1, desk_.height - 1}};
    font_ = studio_font(kScreenFontName);
    return start_renderer();
}

bool Window::refresh(const StatusText& status) {
    // After a failure the renderer stays stale, so the next refresh tries again.
    if (renderer_is_stale_ && !start_renderer()) return false;
    for (MonitorPane& each : monitors_) {
        const std::uint32_t version = version_of(each.monitor);
        // An empty version equals no number, so panes are filled again after start_renderer has
        // cleared it. status_ works the same way below.
        if (each.version == version) continue;
        if (each.pane.is_picture) {
            show_video(each.pane);
        } else {
            fill(each.pane, studio_monitor_image(each.monitor));
        }
        each.version = version;
    }
    if (font_ && status_ != status)
        fill(status_pane_, draw_status_bar(status, *font_, machine_settings().monitors));
    status_ = status;

    if (!needs_drawing_) return false;
    draw();
    needs_drawing_ = false;
    return true;
}

// on_canvas is not touched here: ready_canvas clears it once it finds the canvas gone or the
// surface new.
void Window::invalidate() {
    for (Pane* pane : panes()) pane->changed = true;
    canvas_.reset();
    // The surface may have been made anew at another size.
    renderer_is_stale_ = on_surface_;
    needs_drawing_ = true;
}

// Uses the window's size and not the renderer's output size, as draw does: on a high-density
// display the two differ, and mouse motion comes in window units.
double Window::scale() const {
    Size size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    return place_desk(desk_, size).scale;
}

// Off the surface this keeps the renderer that open made and renews only the textures. They are
// released before the renderer is, or their owners would destroy them a second time.
bool Window::start_renderer() {
    // The renderer takes its textures with it.
    for (Pane* pane : panes()) {
        pane->texture.reset();
        pane->enlarged.reset();
        pane->enlargement = 0;
        pane->picture_size = {};
    }
    canvas_.reset();
    if (on_surface_) {
        // The old renderer draws on the old surface, which SDL may free when asked for the
        // window's surface after a resize, so it goes first.
        renderer_.reset();
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (surface != nullptr) renderer_.reset(SDL_CreateSoftwareRenderer(surface));
        surface_is_new_ = true;
        const bool converts = surface != nullptr && surface->format->BytesPerPixel == sizeof(std::uint32_t);
        picture_format_ = converts ? surface->format->format : std::uint32_t{SDL_PIXELFORMAT_IYUV};
    }
    renderer_is_stale_ = renderer_ == nullptr;
    if (!renderer_) return false;

    for (MonitorPane& each : monitors_) {
        // A picture pane gets its texture in show_video, when the size of the picture is known.
        if (!each.pane.is_picture) make_texture(each.pane);
        each.version.reset();
    }
    make_texture(status_pane_);
    status_.reset();
    needs_drawing_ = true;
    return status_pane_.texture != nullptr;
}

std::vector<Window::Pane*> Window::panes() {
    // The pointers lead into monitors_, so they hold only while it does not grow; after open it
    // stays as it is.
    std::vector<Pane*> all;
    for (MonitorPane& each : monitors_) all.push_back(&each.pane);
    all.push_back(&status_pane_);
    return all;
}

void Window::make_texture(Pane& pane) {
    pane.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         pane.place.width(), pane.place.height()));
    pane.changed = true;
}

void Window::fill(Pane& pane, std::span<const std::uint32_t> pixels) {
    // The pixels must cover the whole pane, row after row without padding.
    SDL_UpdateTexture(pane.texture.get(), nullptr, pixels.data(), pane.place.width() * sizeof(std::uint32_t));
    // Two separate debts: changed means that the enlargement is out of date, on_canvas being false
    // that the canvas or surface is.
    pane.changed = true;
    pane.on_canvas = false;
    needs_drawing_ = true;
}

// On the window's surface the planes are converted to its own format, which the renderer then scales
// without converting once more; elsewhere the renderer converts them itself.
void Window::ready_picture_texture(Pane& pane, Size size) {
    if (pane.texture && pane.picture_size == size) return;
    pane.picture_size = size;
    pane.texture.reset(SDL_CreateTexture(renderer_.get(), picture_format_, SDL_TEXTUREACCESS_STREAMING,
                                         size.width, size.height));
    SDL_SetTextureScaleMode(pane.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(pane.texture.get(), SDL_BLENDMODE_NONE);
}

void Window::show_video(Pane& pane) {
    const VideoPlanes picture = studio_video_planes();
    ready_picture_texture(pane, {picture.width, picture.height});
    std::uint32_t format = 0;
    SDL_QueryTexture(pane.texture.get(), &format, nullptr, nullptr, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    if (format == SDL_PIXELFORMAT_IYUV) {
        SDL_UpdateYUVTexture(pane.texture.get(), nullptr, picture.y(), picture.width, picture.cb(),
                             picture.chroma_width(), picture.cr(), picture.chroma_width());
    } else if (SDL_LockTexture(pane.texture.get(), nullptr, &pixels, &pitch) == 0) {
        // Only the start of the luma plane is passed, so the chroma planes must follow it directly
        // in memory, Cb before Cr.
        SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_IYUV, picture.y(), picture.width,
                          format, pixels, pitch);
        SDL_UnlockTexture(pane.texture.get());
    }
    pane.on_canvas = false;
    needs_drawing_ = true;
}

// At a scale of 1.5 each pixel is first doubled without smoothing, then the result is shrunk
// smoothly to 1.5, so only the edges of pixels blend. A whole scale such as 2 needs no such step,
// and below 1 the texture is smoothed directly.
SDL_Texture* Window::sharpened(Pane& pane, double scale) {
    const int enlargement = static_cast<int>(std::ceil(scale));
    SDL_SetTextureScaleMode(pane.texture.get(), scale < 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (scale < 1 || scale == enlargement) return pane.texture.get();

    if (pane.enlargement != enlargement) {
        pane.enlargement = enlargement;
        // A new enlargement has no pixels yet, so it must be drawn even if the pane itself has not
        // changed.
        pane.changed = true;
        pane.enlarged.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                              SDL_TEXTUREACCESS_TARGET, pane.place.width() * enlargement,
                                              pane.place.height() * enlargement));
    }
    // Without an enlargement, the plain texture is scaled unsmoothed.
    if (!pane.enlarged) return pane.texture.get();
    if (!pane.changed) return pane.enlarged.get();
    pane.changed = false;
    SDL_SetTextureScaleMode(pane.enlarged.get(), SDL_ScaleModeLinear);
    // draw may already have made the canvas the target, so the target is put back afterwards;
    // otherwise the panes would land in the enlargement.
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), pane.enlarged.get());
    SDL_RenderCopy(renderer_.get(), pane.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_.get(), target);
    return pane.enlarged.get();
}

void Window::copy(SDL_Texture* texture, const Rect& to) {
    const SDL_Rect target = {to.left, to.top, to.width(), to.height()};
    SDL_RenderCopy(renderer_.get(), texture, nullptr, &target);
}

bool Window::ready_canvas(Size size) {
    bool is_new = false;
    if (on_surface_) {
        // Taken once: the surface counts as new only for the first drawing after start_renderer.
        is_new = surface_is_new_;
        surface_is_new_ = false;
    } else if (!canvas_ || canvas_size_ != size) {
        is_new = true;
        canvas_size_ = size;
        canvas_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                        size.width, size.height));
    }
    // This also makes the canvas the target, so the clearing below and the copies in draw go to
    // it. If that fails the canvas is given up, and the panes are drawn straight to the window.
    const bool keeps = on_surface_ || (canvas_ && SDL_SetRenderTarget(renderer_.get(), canvas_.get()) == 0);
    if (!keeps) canvas_.reset();
    if (is_new || !keeps) {
        for (Pane* pane : panes()) pane->on_canvas = false;
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_.get());
    }
    return !is_new && keeps;
}

void Window::present(std::span<const SDL_Rect> drawn) {
    if (on_surface_) {
        // SDL gathers drawing commands; without the flush the surface could go to the display
        // before they are carried out.
        SDL_RenderFlush(renderer_.get());
        SDL_UpdateWindowSurfaceRects(window_.get(), drawn.data(), static_cast<int>(drawn.size()));
        return;
    }
    if (canvas_) {
        // The whole canvas is copied each time, since the window's back buffer need not keep its
        // pixels after a present.
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), canvas_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
}

void Window::draw() {
    Size size;
    // Asked before ready_canvas, because SDL reports the size of the current target, which by then
    // would be the canvas.
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    const Placement placement = place_desk(desk_, size);
    const bool whole = !ready_canvas(size);
    std::vector<SDL_Rect> drawn;
    // One rectangle covers everything, black margins included, so the panes add none of their own.
    if (whole) drawn.push_back({0, 0, size.width, size.height});
    const bool keeps = on_surface_ || canvas_ != nullptr;
    for (Pane* pane : panes()) {
        if (pane->on_canvas) continue;
        SDL_Texture* texture = pane->is_picture ? pane->texture.get() : sharpened(*pane, placement.scale);
        const Rect place = placement.to_window(pane->place);
        copy(texture, place);
        if (!whole) drawn.push_back({place.left, place.top, place.width(), place.height()});
        // With neither surface nor canvas nothing lasts, so the pane stays marked for the next
        // drawing.
        pane->on_canvas = keeps;
    }
    present(drawn);
}

}  // namespace kestrel
