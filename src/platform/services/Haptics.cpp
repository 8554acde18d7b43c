/*
 * Turns a pattern into a debug log line and, while SDL's video is running, a rumble on a game
 * controller. The controller subsystem starts on the first play that needs it, and the pad stays
 * open between plays until it is found detached. The destructor closes the pad before it stops the
 * subsystem.
 */
#include <SDL.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/services/Services.h"

namespace rt {

namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 ms;
};

// Strong, weak motor and length per pattern, in the order of HapticPattern.
constexpr Rumble kRumbles[] = {
    {0x0000, 0x3000, 15},   // selection
    {0x5000, 0x9000, 120},  // success
    {0x7000, 0x7000, 180},  // warning
    {0xC000, 0x4000, 260},  // failure
    {0x0000, 0x5000, 30},   // light
    {0x6000, 0x6000, 45},   // medium
    {0xC000, 0x8000, 70},   // heavy
};

}  // namespace

const char* to_string(HapticPattern pattern) {
    static const char* names[] = {"selection", "success", "warning", "failure",
                                  "light",     "medium",  "heavy"};
    const int i = static_cast<int>(pattern);
    return i >= 0 && i < 7 ? names[i] : "selection";
}

DesktopHaptics::~DesktopHaptics() {
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (controllers_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHaptics::play(HapticPattern pattern) {
    log_debug(std::string("[Haptics] ") + to_string(pattern));
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (!controllers_started_) {
        controllers_started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllers_started_) return;
    }
    auto* pad = static_cast<SDL_GameController*>(controller_);
    if (pad && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    // Searches only when no pad is held. A controller that fails to open leaves pad null, so the
    // loop goes on to the next one.
    for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    controller_ = pad;
    if (!pad) return;
    const int index = static_cast<int>(pattern);
    // An out-of-range value falls back to entry 0, just as to_string falls back to its name.
    const Rumble& r = kRumbles[index >= 0 && index < 7 ? index : 0];
    SDL_GameControllerRumble(pad, r.low, r.high, r.ms);
}

}  // namespace rt
