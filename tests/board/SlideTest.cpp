// The six slides of play mode 5 on full 6 x 8 boards of the level scene.
#include <random>

#include "board/SlideFixture.h"
#include "board/judgeRules_Manager.h"
#include "engine/Log.h"

namespace {

struct SlideCase {
    const char* name;
    int code;
    Cell first;  // go1 of the removed pair
    Cell second;
    std::vector<Cell> empty;
    std::vector<Move> moves;
    std::vector<Cell> alsoTweened;  // tiles tweened although they kept their cell
    bool flagFallsAtOnce;
};

std::vector<Cell> RowCells(int y, std::vector<int> xs) {
    std::vector<Cell> cells;
    for (int x : xs) cells.push_back({x, y});
    return cells;
}
std::vector<Cell> ColumnCells(int x, std::vector<int> ys) {
    std::vector<Cell> cells;
    for (int y : ys) cells.push_back({x, y});
    return cells;
}

std::vector<Cell> Tweened(const SlideCase& c) {
    std::vector<Cell> cells = c.alsoTweened;
    for (const Move& m : c.moves) cells.push_back(m.from);
    std::sort(cells.begin(), cells.end());
    return cells;
}

const std::vector<SlideCase>& Cases() {
    static const std::vector<SlideCase> cases = {
        // Left: tiles move to larger RowX, the empties gather at RowX 1.
        {"left pair at 1 and 2, second on the right: the whole row is tweened",
         1,
         {1, 3},
         {2, 3},
         {{1, 3}, {2, 3}},
         {},
         RowCells(3, {3, 4, 5, 6}),
         false},
        {"left pair at 2 and 1, second on the left: nothing at all",
         1,
         {2, 3},
         {1, 3},
         {{1, 3}, {2, 3}},
         {},
         {},
         true},
        {"left pair at 3 and 6",
         1,
         {3, 4},
         {6, 4},
         {{1, 4}, {2, 4}},
         {{{1, 4}, {3, 4}}, {{2, 4}, {4, 4}}, {{4, 4}, {5, 4}}, {{5, 4}, {6, 4}}},
         {},
         false},
        {"left pair side by side in the middle",
         1,
         {3, 6},
         {4, 6},
         {{1, 6}, {2, 6}},
         {{{1, 6}, {3, 6}}, {{2, 6}, {4, 6}}},
         RowCells(6, {5, 6}),
         false},
        {"left pair in rows 2 and 5 at 4 and 1",
         1,
         {4, 2},
         {1, 5},
         {{1, 2}, {1, 5}},
         {{{1, 2}, {2, 2}}, {{2, 2}, {3, 2}}, {{3, 2}, {4, 2}}},
         {},
         false},
        // Right: tiles move to smaller RowX; one row tweens as a whole.
        {"right pair at 2 and 5",
         2,
         {2, 1},
         {5, 1},
         {{5, 1}, {6, 1}},
         {{{3, 1}, {2, 1}}, {{4, 1}, {3, 1}}, {{6, 1}, {4, 1}}},
         RowCells(1, {1}),
         false},
        {"right pair at the right end: nothing moves, the row is tweened",
         2,
         {6, 2},
         {5, 2},
         {{5, 2}, {6, 2}},
         {},
         RowCells(2, {1, 2, 3, 4}),
         false},
        {"right pair in rows 3 and 7",
         2,
         {6, 3},
         {1, 7},
         {{6, 3}, {6, 7}},
         {{{2, 7}, {1, 7}}, {{3, 7}, {2, 7}}, {{4, 7}, {3, 7}}, {{5, 7}, {4, 7}}, {{6, 7}, {5, 7}}},
         {},
         false},
        {"right pair at the right end of two rows",
         2,
         {6, 3},
         {6, 7},
         {{6, 3}, {6, 7}},
         {},
         {},
         true},
        // Up: tiles move to smaller ColumnY.
        {"up pair at 2 and 3 of one column",
         3,
         {2, 2},
         {2, 3},
         {{2, 7}, {2, 8}},
         {{{2, 4}, {2, 2}}, {{2, 5}, {2, 3}}, {{2, 6}, {2, 4}}, {{2, 7}, {2, 5}}, {{2, 8}, {2, 6}}},
         ColumnCells(2, {1}),
         false},
        {"up pair in columns 1 and 4",
         3,
         {1, 8},
         {4, 1},
         {{1, 8}, {4, 8}},
         {{{4, 2}, {4, 1}},
          {{4, 3}, {4, 2}},
          {{4, 4}, {4, 3}},
          {{4, 5}, {4, 4}},
          {{4, 6}, {4, 5}},
          {{4, 7}, {4, 6}},
          {{4, 8}, {4, 7}}},
         {},
         false},
        // Down: tiles move to larger ColumnY.
        {"down pair at the bottom of one column",
         4,
         {5, 7},
         {5, 8},
         {{5, 1}, {5, 2}},
         {{{5, 1}, {5, 3}},
          {{5, 2}, {5, 4}},
          {{5, 3}, {5, 5}},
          {{5, 4}, {5, 6}},
          {{5, 5}, {5, 7}},
          {{5, 6}, {5, 8}}},
         {},
         false},
        {"down pair at the top of two columns", 4, {3, 1}, {6, 1}, {{3, 1}, {6, 1}}, {}, {}, true},
        {"down pair in columns 3 and 6",
         4,
         {3, 5},
         {6, 2},
         {{3, 1}, {6, 1}},
         {{{3, 1}, {3, 2}}, {{3, 2}, {3, 3}}, {{3, 3}, {3, 4}}, {{3, 4}, {3, 5}}, {{6, 1}, {6, 2}}},
         {},
         false},
        // Inward: columns close towards the middle row line, then rows towards the middle column
        // line.
        {"inward pair (2, 2) and (5, 7)",
         5,
         {2, 2},
         {5, 7},
         {{1, 1}, {6, 8}},
         {{{2, 1}, {2, 2}}, {{5, 8}, {5, 7}}, {{1, 1}, {2, 1}}, {{6, 8}, {5, 8}}},
         {},
         false},
        {"inward pair (3, 2) and (3, 7) across the middle of one column",
         5,
         {3, 2},
         {3, 7},
         {{1, 1}, {1, 8}},
         {{{3, 1}, {3, 2}},
          {{3, 8}, {3, 7}},
          {{2, 1}, {3, 1}},
          {{1, 1}, {2, 1}},
          {{2, 8}, {3, 8}},
          {{1, 8}, {2, 8}}},
         ColumnCells(3, {3, 4, 5, 6}),
         false},
        {"inward pair (4, 3) and (4, 4) in the upper half of one column",
         5,
         {4, 3},
         {4, 4},
         {{6, 1}, {6, 2}},
         {{{4, 1}, {4, 3}},
          {{4, 2}, {4, 4}},
          {{5, 1}, {4, 1}},
          {{6, 1}, {5, 1}},
          {{5, 2}, {4, 2}},
          {{6, 2}, {5, 2}}},
         {},
         false},
        {"inward pair on the outer corners: nothing moves",
         5,
         {1, 1},
         {6, 8},
         {{1, 1}, {6, 8}},
         {},
         {},
         true},
        // Outward: columns open away from the middle row line, rows towards the edges.
        {"outward pair (3, 4) and (4, 4) at the centre: nothing moves",
         6,
         {3, 4},
         {4, 4},
         {{3, 4}, {4, 4}},
         {},
         {},
         true},
        {"outward pair (2, 2) and (2, 3) in the upper half of one column",
         6,
         {2, 2},
         {2, 3},
         {{3, 3}, {3, 4}},
         {{{2, 4}, {2, 2}}, {{3, 3}, {2, 3}}, {{3, 4}, {2, 4}}},
         {},
         false},
        {"outward pair (5, 3) and (5, 6) across the middle of one column",
         6,
         {5, 3},
         {5, 6},
         {{4, 4}, {4, 5}},
         {{{5, 4}, {5, 3}}, {{5, 5}, {5, 6}}, {{4, 4}, {5, 4}}, {{4, 5}, {5, 5}}},
         ColumnCells(5, {1, 2, 7, 8}),
         false},
    };
    return cases;
}

TEST(SlideCases, EachSlideMovesTweensAndFreesTheCellsItPromises) {
    for (const SlideCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        SlideBoard s(c.code);
        ASSERT_EQ(s.board().itemObjects.size(), 48u);
        SlideOutcome out = s.RemoveAndObserve(c.first, c.second);
        std::vector<Move> moves = c.moves;
        std::sort(moves.begin(), moves.end());
        EXPECT_EQ(out.empty, [&] {
            std::vector<Cell> e = c.empty;
            std::sort(e.begin(), e.end());
            return e;
        }());
        EXPECT_EQ(out.moves, moves);
        EXPECT_EQ(out.tweened, Tweened(c));
        EXPECT_EQ(out.flagFellAtOnce, c.flagFallsAtOnce);
        EXPECT_EQ(s.Check(), std::nullopt);
        s.t.Run(0.25f);
        EXPECT_EQ(GameManager::isRestItem, !c.flagFallsAtOnce)
            << "the flag falls with the last tween, not before";
        s.Settle();
        EXPECT_EQ(s.CheckAtRest(), std::nullopt);
    }
}

TEST(SlideCases, OutwardLeftHalfStepsWriteTheirLogLine) {
    SlideBoard s(6);
    LogCapture log;
    s.RemoveAndObserve({2, 2}, {2, 3});
    EXPECT_EQ(log.Count("-1<3.5"), 2);
    log.Clear();
    s.Settle();
    s.RemoveAndObserve({5, 3}, {5, 6});  // right-half steps write nothing
    EXPECT_EQ(log.Count("-1<3.5"), 0);
}

TEST(SlideCases, MovedTilesAreFoundAtTheirNewCellsAtOnce) {
    SlideBoard s(3);
    GameObject* below = s.At({2, 5});
    s.RemoveAndObserve({2, 2}, {2, 3});
    EXPECT_EQ(s.At({2, 3}), below);
    EXPECT_EQ(s.board().testMap.Get(2, 8), -1);
    EXPECT_TRUE(GameManager::isRestItem);
}

TEST(SlideEntry, CodesOutsideOneToSixDoNothingAtAll) {
    for (int code : {0, 7, -1}) {
        SCOPED_TRACE(code);
        SlideBoard s(code);
        GameObject* a = s.At({3, 3});
        GameObject* b = s.At({4, 3});
        const Grid before = s.board().testMap;
        const auto lists = s.board().mapCollect;
        std::map<GameObject*, Cell> cells;
        for (GameObject* tile : s.board().itemObjects) cells[tile] = SlideBoard::CellOf(tile);
        const uint64_t mark = s.NextTweenId();
        s.Remove(a, b);
        for (GameObject* tile : s.board().itemObjects)
            EXPECT_EQ(SlideBoard::CellOf(tile), cells[tile]);
        EXPECT_FALSE(GameManager::isRestItem);
        EXPECT_TRUE(s.TweenTargetsSince(mark).empty());
        for (int x = 0; x <= 7; ++x)
            for (int y = 0; y <= 9; ++y) EXPECT_EQ(s.board().testMap.Get(x, y), before.Get(x, y));
        EXPECT_EQ(s.board().mapCollect, lists) << "the picture lists are not rebuilt";
    }
}

TEST(SlideEntry, AMissingCellRecordStopsTheSlideButTheListsAreRebuilt) {
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        SlideBoard s(code);
        GameObject* a = s.At({3, 3});
        const Grid before = s.board().testMap;
        GameManager::isRestItem = true;  // untouched by a slide that stops at once
        const uint64_t mark = s.NextTweenId();
        s.Remove(a, &s.t.world().CreateObject("stray"));
        EXPECT_TRUE(GameManager::isRestItem);
        EXPECT_TRUE(s.TweenTargetsSince(mark).empty());
        for (int x = 0; x <= 7; ++x)
            for (int y = 0; y <= 9; ++y) EXPECT_EQ(s.board().testMap.Get(x, y), before.Get(x, y));
        EXPECT_TRUE(std::none_of(
            s.board().mapCollect.begin(), s.board().mapCollect.end(), [a](const auto& e) {
                return std::find(e.second.begin(), e.second.end(), a) != e.second.end();
            }));
    }
}

TEST(SlideEntry, InwardAndOutwardAreRefusedOffTheSixByEightBoard) {
    for (int code : {5, 6}) {
        SCOPED_TRACE(code);
        SlideBoard s(code, {8, 6});
        LogCapture log;
        ASSERT_EQ(s.board().itemObjects.size(), 48u);
        GameObject* a = s.At({2, 2});
        GameObject* b = s.At({7, 5});
        const Grid before = s.board().testMap;
        const uint64_t mark = s.NextTweenId();
        s.Remove(a, b);
        EXPECT_EQ(log.Count(LogLevel::error, "6 列 8 行"), 1);
        EXPECT_FALSE(GameManager::isRestItem);
        EXPECT_TRUE(s.TweenTargetsSince(mark).empty());
        for (int x = 0; x <= 9; ++x)
            for (int y = 0; y <= 7; ++y) EXPECT_EQ(s.board().testMap.Get(x, y), before.Get(x, y));
    }
}

// A second pair matched during the first one's short delay is off the live list but still shown,
// its cells still marked, when the first slide runs. It must slide along, or the first slide moves
// a tile onto its cell and the second one stacks two tiles (up) or leaves a tile unmarked.
TEST(SlideOverlap, APairTakenOffBeforeTheFirstSlideSlidesAlong) {
    struct Case {
        const char* name;
        int code;
        Cell a1, a2, b1, b2;  // pair A slides first, pair B is already off the board
    };
    const Case cases[] = {
        {"left: a tile slides onto the waiting pair's cell", 1, {2, 3}, {5, 3}, {3, 3}, {4, 3}},
        {"left: the waiting pair at the open end", 1, {3, 6}, {6, 6}, {1, 6}, {2, 6}},
        {"up: the waiting pair between the first one", 3, {1, 2}, {1, 6}, {1, 4}, {1, 5}},
        {"inward: the waiting tile at the top of the column", 5, {2, 3}, {5, 5}, {2, 1}, {6, 6}},
        {"outward: the waiting tile next to the centre line", 6, {2, 2}, {5, 7}, {2, 4}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBoard s(c.code);
        GameObject* a1 = s.At(c.a1);
        GameObject* a2 = s.At(c.a2);
        GameObject* b1 = s.At(c.b1);
        GameObject* b2 = s.At(c.b2);
        s.TakeOff(a1, a2);
        s.TakeOff(b1, b2);
        s.Slide(a1, a2);
        EXPECT_EQ(s.Check({b1, b2}), std::nullopt) << "after the first slide";
        s.Slide(b1, b2);
        EXPECT_EQ(s.Check(), std::nullopt) << "after the second slide";
        s.Settle();
        EXPECT_EQ(s.CheckAtRest(), std::nullopt);
    }
}

// Many removals in a row, of linkable or arbitrary pairs, sometimes before the previous slide's
// tweens have ended; the board must hold after every slide and come to rest where its cells are.
std::pair<GameObject*, GameObject*> PickPair(SlideBoard& s, std::mt19937& rng) {
    auto& live = s.board().itemObjects;
    if (rng() % 2 == 0) {
        std::vector<std::pair<GameObject*, GameObject*>> linkable;
        std::map<int, std::vector<GameObject*>>
            byPicture;  // live tiles only: a pair may be off already
        for (GameObject* tile : live) byPicture[SlideBoard::Attr(tile).Id()].push_back(tile);
        for (auto& [id, tiles] : byPicture)
            for (size_t i = 0; i < tiles.size(); ++i)
                for (size_t j = i + 1; j < tiles.size(); ++j) {
                    Cell a = SlideBoard::CellOf(tiles[i]), b = SlideBoard::CellOf(tiles[j]);
                    if (judgeRules_Manager::Instance()->IsLink(a.x, a.y, b.x, b.y))
                        linkable.push_back({tiles[i], tiles[j]});
                }
        if (!linkable.empty()) return linkable[rng() % linkable.size()];
    }
    size_t i = rng() % live.size();
    size_t j = rng() % (live.size() - 1);
    if (j >= i) ++j;
    return {live[i], live[j]};
}

TEST(SlideRandom, BoardHoldsAfterEverySlideIncludingOverlappingOnes) {
    for (int code = 1; code <= 6; ++code)
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("code " + std::to_string(code) + " seed " + std::to_string(seed));
            SlideBoard s(code, {}, seed);
            std::mt19937 rng(unsigned(seed * 7919 + unsigned(code)));
            int overlaps = 0;
            while (s.board().itemObjects.size() >= 2) {
                auto [a, b] = PickPair(s, rng);
                s.Remove(a, b);
                auto fault = s.Check();
                ASSERT_EQ(fault, std::nullopt) << "after removing " << SlideBoard::CellOf(a)
                                               << " and " << SlideBoard::CellOf(b);
                if (rng() % 3 == 0) {
                    s.t.Step(int(rng() % 12) +
                             1);  // the next pair goes while these tiles still move
                    ++overlaps;
                } else {
                    s.Settle();
                    ASSERT_EQ(s.CheckAtRest(), std::nullopt);
                }
            }
            s.Settle();
            EXPECT_EQ(s.CheckAtRest(), std::nullopt);
            EXPECT_GT(overlaps, 0);
        }
}

TEST(SlideRandom, PairsTakenOffTogetherLeaveTheBoardWhole) {
    for (int code = 1; code <= 6; ++code)
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("code " + std::to_string(code) + " seed " + std::to_string(seed));
            SlideBoard s(code, {}, seed);
            std::mt19937 rng(unsigned(seed * 104729 + unsigned(code)));
            while (s.board().itemObjects.size() >= 4) {
                auto [a1, a2] = PickPair(s, rng);
                s.TakeOff(a1, a2);
                auto [b1, b2] = PickPair(s, rng);
                s.TakeOff(b1, b2);
                s.Slide(a1, a2);
                ASSERT_EQ(s.Check({b1, b2}), std::nullopt) << "after the first slide";
                s.t.Step(int(rng() % 12) + 1);
                s.Slide(b1, b2);
                ASSERT_EQ(s.Check(), std::nullopt) << "after the second slide";
                if (rng() % 2) s.Settle();
            }
            s.Settle();
            EXPECT_EQ(s.CheckAtRest(), std::nullopt);
        }
}

}  // namespace
