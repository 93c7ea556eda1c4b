#pragma once

#include "platform/input/IInputSource.h"
#include "platform/input/KeyCode.h"

#include <cstdint>
#include <map>
#include <vector>

struct SdlLibrary;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

// The window's event queue: fingers, the mouse, keys, game pads (as keys, see KeyCode),
// resizes and the close button.
// Positions are turned into drawable pixels from the bottom-left corner, and Screen follows
// the window's size.
class SdlInputSource final : public IInputSource {
public:
    // Loads SDL and starts its event subsystem when nothing else has.
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    int FingerNumber(int64_t sdlFinger, bool release);
    // A stick or trigger read as a key: an event only when it crosses the half-way mark.
    void Axis(KeyCode key, bool pushed, std::vector<InputEvent>& out);

    // Null when SDL cannot be loaded: then there are no events to poll.
    const SdlLibrary* sdl_ = nullptr;
    bool ownsEvents_ = false;
    // SDL finger ids can be any 64-bit number; the game sees small ones.
    std::map<int64_t, int> fingers_;
    bool ownsControllers_ = false;
    std::vector<SDL_GameController*> pads_;
    std::map<KeyCode, bool> axisPushed_;
};
