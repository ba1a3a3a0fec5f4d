// Platform: the SDL layer under the game. In a window it owns the SDL window and its OpenGL
// ES 3.0 context (resizable, high-DPI aware, vsync) and pumps the events: quit, resize, the
// app going to the background and back (no game time passes there; sound pauses). Headless
// it opens no window and no sound device; a GL context on SDL's offscreen video driver is
// made only when something asks to draw (a screenshot), so tests and bots run at CPU speed.
#pragma once

#include "engine/core/System.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace eng {

class Engine;
class Log;

struct PlatformOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Airport Parking";
};

class Platform : public System {
public:
    // Never null: when SDL or GL cannot start, the reason is logged and a platform without
    // graphics comes back (hasGraphics() false), so headless logic still runs.
    static std::unique_ptr<Platform> create(const PlatformOptions& options, Log& log);
    ~Platform() override;

    bool headless() const;
    // The most frames a second the loop presents in a window; 0 leaves it to vsync.
    void setFrameRateCap(int fps) { frameRateCap_ = fps < 0 ? 0 : fps; }
    int frameRateCap() const { return frameRateCap_; }
    bool hasWindow() const;
    // A current GL context exists (window, or offscreen once ensureGraphics succeeded).
    bool hasGraphics() const;
    // Headless: makes the offscreen context on first use. True when drawing is possible.
    bool ensureGraphics();
    int drawableWidth() const;
    int drawableHeight() const;
    // Interface scale of the display (drawable pixels per window point).
    float pixelRatio() const;

    // Full screen on the desktop's own mode, or back to a window of the size it had before.
    // F11 and Alt+Enter toggle it from the event pump. No-op without a window.
    void setFullscreen(bool on);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // beginFrame pumps the events; the application asks these after each frame.
    void beginFrame(Engine& engine) override;
    bool quitRequested() const;
    bool inBackground() const;
    // How many times the player has left so far: the window lost its focus or was minimised,
    // or the app went to the background. A game compares it with the count it saw last.
    unsigned long long departures() const;
    void swapBuffers();
    // Waits until every frame handed to GL is drawn.
    void finishFrames();
    // Every SDL event the pump sees goes to each listener (input, interface, ads).
    void addEventListener(std::function<void(const SDL_Event&)> listener);

    // Seconds since start, monotonic.
    double now() const;

    // How many frames swapBuffers has presented. A renderer compares it to know whether the
    // back buffer still holds the frame it drew last.
    unsigned long long swapCount() const;
    // Expires when this platform, and with it the GL context, is gone: a renderer that
    // outlives it then frees nothing and touches no dead context.
    std::weak_ptr<const void> lifetime() const;

    // Passes http, https and market URLs of sane length (1..2048) made only of printable
    // ASCII, with no whitespace and none of the characters a URL may never hold unencoded
    // (" < > \ ^ ` { | }), to the system through SDL (never a shell); anything else is
    // refused and logged at error level. Headless, an accepted URL is only logged.
    bool openUrl(const std::string& url, Log& log);
    static bool urlAllowed(const std::string& url);

    struct Impl;

private:
    int frameRateCap_ = 0;
    explicit Platform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
