#pragma once

namespace engine {

class Console;
class UiModule;

// The interface's console commands:
//   click PATH   invokes the click handlers of the Button at PATH (an error when there is none, or
//                it is inactive or not interactable); answers true
//   tap X Y      a pointer press at window pixels X Y and its release a frame later; answers what
//                it reached
//   ui widgets   the interactive widgets on screen with their window rectangles
//   text PATH    the text of the Label at PATH
// PATH is an object path from the scene root; quote it, or write it bare with its spaces.
void registerUiCommands(Console& console, UiModule& ui);

// The pointer id taps from the console use.
inline constexpr int kConsolePointerId = 1000;

} // namespace engine
