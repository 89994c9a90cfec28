#pragma once
// A double tap on a button that leaves a screen sends its second press into the next screen,
// onto whatever is drawn where the button was. The handlers that leave note their tap; the next
// screen asks whether a press is the echo of it.
namespace screens {

void NoteLeavingTap();
// This frame's press came so soon after the noted tap, and so near it, that it is its second half.
bool IsEchoOfLeavingTap();

}  // namespace screens
