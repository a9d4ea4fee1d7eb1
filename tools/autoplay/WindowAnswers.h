#pragma once

#include <cstdint>

class Hands;
struct PlayerState;

// The automatic player outside the level's field: the logo, the main menu, story clips, the map and
// the windows that open over any screen, up to the running level and back to the map after its win.
namespace WindowAnswers
{

// Plans the events of a frame outside the level; false once the run is over.
bool ThinkOutsideLevel(PlayerState& state, Hands& hands);
// Closes or confirms the window shown, or waits while it has nothing to click yet.
bool AnswerWindow(PlayerState& state, std::uint8_t shown, Hands& hands);

} // namespace WindowAnswers
