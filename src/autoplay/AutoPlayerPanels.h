#pragma once
// How the automatic player answers the level screen's panels: it taps their buttons the way a
// person does, through the engine's press path, so a button that is hidden, greyed or covered is
// noticed instead of being clicked from code.
class Engine;
class Button;
class UIManager;

namespace autoplay {

// Taps the middle of the button. False when it cannot be tapped there.
bool PressButton(Engine& engine, const Button* button);

// The level screen of the running scene, or none (never creates one).
UIManager* LevelScreen();

// Closes the help panel or the pause overlay when one is open; true when it tapped.
bool CloseBlockingPanel(Engine& engine);

}  // namespace autoplay
