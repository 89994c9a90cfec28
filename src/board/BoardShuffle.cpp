#include <cstddef>

#include "board/Board.h"
#include "board/RandomSource.h"

namespace {
// The draw is taken out of the list, so the same cell is never dealt twice.
Board::Cell TakeAt(std::vector<Board::Cell>& cells, RandomSource& random) {
    const size_t k = size_t(random.Range(0, static_cast<int>(cells.size())));
    Board::Cell c = cells[k];
    cells.erase(cells.begin() + std::ptrdiff_t(k));
    return c;
}
}  // namespace

std::vector<Board::Cell> Board::FreeCells() const {
    std::vector<Cell> cells;
    for (int x = 1; x <= width() - 2; ++x)
        for (int y = 1; y <= height() - 2; ++y)
            if (Passable(x, y)) cells.push_back({x, y});
    return cells;
}

void Board::Scatter(std::vector<Tile>& tiles, RandomSource& random) {
    auto moveTo = [this](Tile& t, Cell to) {
        Set(to.x, to.y, t.id);
        Set(t.at.x, t.at.y, -1);
        t.at = to;
    };
    size_t i = 0;
    for (int x = 1; x <= width() - 2 && i < tiles.size(); ++x)
        for (int y = 1; y <= height() - 2 && i < tiles.size(); ++y)
            if (Passable(x, y)) moveTo(tiles[i++], {x, y});

    std::vector<Cell> free = FreeCells();
    // A full board has no free cell; its tiles stay where they are.
    if (free.empty()) return;
    for (Tile& t : tiles) {
        const Cell left = t.at;
        moveTo(t, TakeAt(free, random));
        free.push_back(left);
    }
}

void Board::ShuffleInPlace(std::vector<Tile>& tiles, RandomSource& random) {
    std::vector<Cell> cells;
    cells.reserve(tiles.size());
    for (const Tile& t : tiles) cells.push_back(t.at);
    for (Tile& t : tiles) t.at = TakeAt(cells, random);
}
