#pragma once

#include <string>

struct SDL_Window;

namespace Platform
{

// The display connection of a window on an X server going away while the game runs (the server ended, the
// window's client killed, a request refused for a window another client destroyed). The X library's own
// handling ends the process at once and loses the game; watched, the loss is only noted, every later call
// on the connection fails quietly, and the game closes as on SIGTERM, saving first.
class DisplayLoss
{
public:
    // Watches the connection the window is on; nothing for a window that is not on X or an X library too
    // old to let a broken connection be outlived.
    static void Watch(SDL_Window* window);
    // True once the connection is lost; it stays so for the rest of the run.
    static bool Lost();
    // What was lost, in words, once Lost is true.
    static std::string What();
};

} // namespace Platform
