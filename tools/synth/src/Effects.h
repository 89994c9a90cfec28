#pragma once
// Whole-buffer effects. Each is linear and time-invariant, so a music loop can be rendered with
// a tail and the tail folded back onto the start without a seam.
#include "Buffer.h"
#include "Song.h"

// A Schroeder-Moorer reverb (eight damped combs and four allpasses per side), led by a few early
// reflections of a small room when `early` is above zero.
void ApplyReverb(const StereoBuffer& send, StereoBuffer& out, double room, double damp,
                 double early);
// Two swaying delayed copies, in quadrature between the sides. The sway completes a whole number
// of cycles in `periodSeconds` (the loop length; 0 for one-shots), so a folded tail lines up.
void ApplyChorus(const StereoBuffer& send, StereoBuffer& out, const Song& song,
                 double periodSeconds);
// Ping-pong echo whose repeats darken through a lowpass in the feedback path.
void ApplyEcho(const StereoBuffer& send, StereoBuffer& out, const Song& song);
// Removes any DC left by asymmetric waves.
void BlockDc(StereoBuffer& buffer);
