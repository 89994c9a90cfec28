#pragma once
// What a link of at most two turns is, found without the game's corner tests: a search over
// (cell, heading) for the fewest turns, and checks that reported turn cells make a real path.
#include <array>
#include <deque>
#include <vector>

#include "board/Grid.h"

struct CellXY {
    int x, y;
};

// Fewest turns of a path from a to b through empty cells of the padded grid, or -1: a search over
// (cell, heading) that knows nothing of the game's corner tests.
inline int FewestTurns(const Grid& grid, CellXY a, CellXY b) {
    constexpr std::array<CellXY, 4> heading{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    const int w = grid.width(), h = grid.height();
    std::vector<int> turns(size_t(w * h * 4), 1 << 20);
    auto at = [&](int x, int y, int d) -> int& { return turns[size_t((y * w + x) * 4 + d)]; };
    struct State {
        int x, y, d;
    };
    std::deque<State> open;
    for (int d = 0; d < 4; ++d) {
        at(a.x, a.y, d) = 0;
        open.push_back({a.x, a.y, d});
    }
    int best = -1;
    while (!open.empty()) {
        State s = open.front();
        open.pop_front();
        int t = at(s.x, s.y, s.d);
        int nx = s.x + heading[size_t(s.d)].x, ny = s.y + heading[size_t(s.d)].y;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        if (nx == b.x && ny == b.y) {
            if (best < 0 || t < best) best = t;
            continue;
        }
        if (grid.Get(nx, ny) != -1) continue;
        for (int d = 0; d < 4; ++d) {
            int nt = t + (d != s.d);
            if (nt < at(nx, ny, d)) {
                at(nx, ny, d) = nt;
                if (d == s.d)
                    open.push_front({nx, ny, d});
                else
                    open.push_back({nx, ny, d});
            }
        }
    }
    return best;
}

// Empty strictly between two cells of one row or one column (false when not aligned).
inline bool ClearLine(const Grid& grid, CellXY p, CellXY q) {
    if (p.x != q.x && p.y != q.y) return false;
    int dx = (q.x > p.x) - (q.x < p.x), dy = (q.y > p.y) - (q.y < p.y);
    for (int x = p.x + dx, y = p.y + dy; x != q.x || y != q.y; x += dx, y += dy)
        if (grid.Get(x, y) != -1) return false;
    return true;
}

inline bool IsTurn(const Grid& grid, CellXY from, CellXY turn, CellXY to) {
    bool corner = (from.x == turn.x) != (to.x == turn.x);
    return corner && grid.Get(turn.x, turn.y) == -1 && ClearLine(grid, from, turn) &&
           ClearLine(grid, turn, to);
}

