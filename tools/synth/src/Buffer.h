/*
 * Stereo samples; Frames() reads only left, so keep both channels equally long.
 */
#pragma once
#include <cstddef>
#include <vector>

struct StereoBuffer {
    std::vector<double> left, right;
    explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
    std::size_t Frames() const { return left.size(); }
};
