#pragma once
// A grid of ints indexed [x, y]. Reads outside it give -1 (empty) and writes there do nothing, so
// a rule that looks past the edge sees an empty cell instead of stray memory.
#include <cstddef>
#include <vector>

class Grid {
  public:
    Grid() = default;
    Grid(int width, int height, int fill = -1)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          cells_(size_t(width_) * size_t(height_), fill) {}
    int width() const { return width_; }
    int height() const { return height_; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int Get(int x, int y) const { return InBounds(x, y) ? cells_[Index(x, y)] : -1; }
    void Set(int x, int y, int v) {
        if (InBounds(x, y)) cells_[Index(x, y)] = v;
    }

  private:
    size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
    int width_ = 0;
    int height_ = 0;
    std::vector<int> cells_;
};
