#pragma once
// Whole-buffer effects. Each is linear and time-invariant, so a music loop can be rendered with
// a tail and the tail folded back onto the start without a seam.
#include "Buffer.h"
#include "Song.h"

// A Schroeder-Moorer reverb (eight damped combs and four allpasses per side).
void ApplyReverb(const StereoBuffer& send, StereoBuffer& out, double room, double damp);
// Ping-pong echo whose repeats darken through a lowpass in the feedback path.
void ApplyEcho(const StereoBuffer& send, StereoBuffer& out, const Song& song);
// Removes any DC left by asymmetric waves.
void BlockDc(StereoBuffer& buffer);
