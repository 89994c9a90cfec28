#pragma once
// The padded grid of picture ids as a plain value: -1 is an empty cell, and the ring round the
// tile area is always empty, so a path may run along the outside. The link search, removal and
// the dead-end test read nothing but the grid, so they can be tried on a board with no scene.
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "board/Grid.h"
#include "board/ItemMoveType.h"

class RandomSource;

class Board : public Grid {
  public:
    struct Cell {
        int x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };
    // A tile as the shuffles move it: its picture and the cell it stands on.
    struct Tile {
        Cell at;
        int id = -1;
    };
    // A path of at most two turns. With two, z2 is the turn next to the first tile and z1 the
    // one next to the second; with one, z1 is the turn.
    struct LinkPath {
        int turns = 0;
        Cell z1, z2;
    };

    // One animated movement of a slide, in the order the tiles are to be moved. `tile` indexes the
    // list handed to Slide; `from` and `to` are one cell for a tile moved where it stands.
    // `trace` is the debug line the step writes, or null.
    struct SlideStep {
        size_t tile = 0;
        Cell from, to;
        const char* trace = nullptr;
    };
    // Line key (row y, column x) to the ordered cells the straight slides keep occupied.
    using LineLists = std::map<int, std::vector<int>>;
    struct SlideLists {
        LineLists& rows;
        LineLists& columns;
    };

    using Grid::Grid;
    Board() = default;
    Board(Grid grid) : Grid(std::move(grid)) {}  // NOLINT: a grid of ids is a board

    bool Passable(int x, int y) const { return Get(x, y) == -1; }
    // Straight links: every cell strictly between is empty (false for the same cell).
    bool XLink(int x1, int x2, int y) const;
    bool YLink(int x, int y1, int y2) const;
    // The turn cell, the corner in the first tile's column tried first.
    std::optional<Cell> OneCorner(Cell a, Cell b) const;
    // {z1, z2}: walking out of the first tile right, left, down, up, the nearest cell that turns
    // once more to the second tile.
    std::optional<std::pair<Cell, Cell>> TwoCorner(Cell a, Cell b) const;
    // The straight test (only the one the two cells line up for), then one turn, then two.
    std::optional<LinkPath> Link(Cell a, Cell b) const;

    void Remove(Cell a, Cell b);

    // The empty cells of the tile area, column by column.
    std::vector<Cell> FreeCells() const;
    // Packs the tiles into the free cells in that order, then moves each in turn to a free cell
    // drawn at random; the cell it leaves is free for those after it.
    void Scatter(std::vector<Tile>& tiles, RandomSource& random);
    // Deals the tiles' own cells out again at random, in tile order. The grid is left as it
    // stands: the same cells stay occupied, and only occupancy is ever read after the layout.
    static void ShuffleInPlace(std::vector<Tile>& tiles, RandomSource& random);

    // The inward and outward slides are drawn on a 6 x 8 tile area; other sizes are not slid.
    bool FitsInwardOutward() const;
    // Closes the gap the removed pair at a and b leaves: `tiles` are the ones still standing (not
    // the pair); their cells, their marks on the grid and the line lists follow the slide, and
    // the pair's cells are cleared. The steps name every tile to animate, some more than once.
    std::vector<SlideStep> Slide(ItemMoveType kind, Cell a, Cell b, std::vector<Tile>& tiles,
                                 SlideLists lists);

    // The index pairs (p < q) of the cells of one picture that link, in list order.
    std::vector<std::pair<size_t, size_t>> LinkablePairs(const std::vector<Cell>& sameCells) const;
    bool AnyLinkablePair(const std::vector<Cell>& sameCells) const;
    // No two cells of any one list link. The lists hold the cells of one picture each.
    bool IsDeadEnd(const std::vector<std::vector<Cell>>& pictureLists) const;

  private:
    std::vector<SlideStep> SlideStraight(ItemMoveType kind, Cell a, Cell b,
                                         std::vector<Tile>& tiles, SlideLists lists);
    std::vector<SlideStep> SlideInOut(ItemMoveType kind, Cell a, Cell b, std::vector<Tile>& tiles,
                                      LineLists& columns);
    // Clears the pair's cells and marks the cells the moved tiles reached (the cells they left
    // were cleared as they moved, so a tile may reach a cell of the pair).
    void MarkSlid(Cell a, Cell b, const std::vector<Tile>& tiles, const std::vector<size_t>& moved);
};
