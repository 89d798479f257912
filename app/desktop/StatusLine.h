#pragma once
// One line of what a window run has come to, for scripts that play the window by its mouse and
// need to see what a player sees: the game clock, the level's state, where the leader stands and
// the button a player would tap now.
#include <string>

namespace tl {
class Engine;
}

namespace desktop {

// "status time 12.35 scale 1.00 scene 1 state Playing leader 4.98 -3.97 tap none", where tap is
// the centre of the button a pop-up waits for or the shown ATTACK button, in window pixels from
// the lower-left corner ("tap 640.0 201.5"), or "none".
std::string statusLine(const tl::Engine& engine);

}  // namespace desktop
