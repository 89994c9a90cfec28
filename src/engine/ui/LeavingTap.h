#pragma once
// A double tap on a button that leaves a screen or closes a panel sends its second press to what
// lies beneath: the next screen, or the board under the panel. The handlers that leave note their
// tap; the board and the buttons beneath ask whether a press is the echo of it.
namespace ui {

void NoteLeavingTap();
// This frame's press came so soon after the noted tap, and so near it, that it is its second half.
bool IsEchoOfLeavingTap();
// The same for a button's click, which comes when the press is let go.
bool ClickIsEchoOfLeavingTap();

}  // namespace ui
