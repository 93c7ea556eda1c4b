#pragma once

#include <functional>

// Runs the game's frames one after another, each when the display is ready for it, until `frame`
// returns false. On the desktop that is a plain loop and Run returns after it. A browser page
// must give control back between frames, so there the page calls `frame` once per animation
// frame and Run never returns: what the caller keeps on its stack stays alive for the page's life.
namespace FrameLoop {

void Run(std::function<bool()> frame);

}  // namespace FrameLoop
