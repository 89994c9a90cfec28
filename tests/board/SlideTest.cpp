// The six slides of play mode 5 on full 6 x 8 boards of the level scene.
#include <random>

#include "board/SlideFixture.h"
#include "board/judgeRules_Manager.h"
#include "engine/Log.h"

namespace {

// Where each tile goes is the board's affair (BoardSlidesTest); here the scene follows it: the
// tile objects stand where the grid says at once, every moved tile is animated there, and the
// busy flag stays up until the last movement ends, or falls at once when nothing moves.
TEST(SlideScene, TilesFollowTheBoardAndTheFlagFallsWithTheLastTween) {
    struct Case {
        int code;
        Cell first, second;
        bool somethingMoves;
    };
    const Case cases[] = {
        {1, {3, 4}, {6, 4}, true},  {1, {2, 3}, {1, 3}, false}, {2, {2, 1}, {5, 1}, true},
        {2, {6, 3}, {6, 7}, false}, {3, {1, 8}, {4, 1}, true},  {4, {3, 5}, {6, 2}, true},
        {4, {3, 1}, {6, 1}, false}, {5, {3, 2}, {3, 7}, true},  {5, {1, 1}, {6, 8}, false},
        {6, {5, 3}, {5, 6}, true},  {6, {3, 4}, {4, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        SlideBoard s(c.code);
        ASSERT_EQ(s.board().itemObjects.size(), 48u);
        SlideOutcome out = s.RemoveAndObserve(c.first, c.second);
        EXPECT_EQ(out.moves.empty(), !c.somethingMoves);
        for (const Move& m : out.moves)
            EXPECT_TRUE(std::binary_search(out.tweened.begin(), out.tweened.end(), m.from))
                << "the tile of " << m.from << " moved without an animation";
        EXPECT_EQ(out.flagFellAtOnce, out.tweened.empty());
        EXPECT_EQ(s.Check(), std::nullopt);
        s.t.Run(0.25f);
        EXPECT_EQ(GameManager::isRestItem, !out.tweened.empty())
            << "the flag falls with the last tween, not before";
        s.Settle();
        EXPECT_EQ(s.CheckAtRest(), std::nullopt);
    }
}

TEST(SlideScene, OutwardLeftHalfStepsWriteTheirLogLine) {
    SlideBoard s(6);
    LogCapture log;
    s.RemoveAndObserve({2, 2}, {2, 3});
    EXPECT_EQ(log.Count("-1<3.5"), 2);
    log.Clear();
    s.Settle();
    s.RemoveAndObserve({5, 3}, {5, 6});  // right-half steps write nothing
    EXPECT_EQ(log.Count("-1<3.5"), 0);
}

TEST(SlideScene, MovedTilesAreFoundAtTheirNewCellsAtOnce) {
    SlideBoard s(3);
    GameObject* below = s.At({2, 5});
    s.RemoveAndObserve({2, 2}, {2, 3});
    EXPECT_EQ(s.At({2, 3}), below);
    EXPECT_EQ(s.board().testMap.Get(2, 8), -1);
    EXPECT_TRUE(GameManager::isRestItem);
}

// An unknown code leaves even the removed pair's cells marked and the pair itself in mapCollect.
// This differs from a known code that stops early, where the picture lists are rebuilt.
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
        // Taken right before the removal, because TweenTargetsSince counts each tween from this id
        // on, whatever started it.
        const uint64_t mark = s.NextTweenId();
        s.Remove(a, b);
        for (GameObject* tile : s.board().itemObjects)
            EXPECT_EQ(SlideBoard::CellOf(tile), cells[tile]);
        EXPECT_FALSE(GameManager::isRestItem);
        EXPECT_TRUE(s.TweenTargetsSince(mark).empty());
        // The range reaches one cell past the 6 x 8 tile area on each side, so a stray mark in the
        // border would show as well.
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
        // Raised by hand so that both kinds of interference would be visible: with the flag down,
        // a slide that wrongly cleared it would go unnoticed. The SlideBoard destructor lowers it
        // again.
        GameManager::isRestItem = true;  // untouched by a slide that stops at once
        const uint64_t mark = s.NextTweenId();
        // The stray object is given no ItemAttribute, so the slide has no cell to read for the
        // second tile.
        s.Remove(a, &s.t.world().CreateObject("stray"));
        EXPECT_TRUE(GameManager::isRestItem);
        EXPECT_TRUE(s.TweenTargetsSince(mark).empty());
        for (int x = 0; x <= 7; ++x)
            for (int y = 0; y <= 9; ++y) EXPECT_EQ(s.board().testMap.Get(x, y), before.Get(x, y));
        // The real tile left itemObjects in TakeOff, so lists rebuilt from there can no longer
        // contain it.
        EXPECT_TRUE(std::none_of(
            s.board().mapCollect.begin(), s.board().mapCollect.end(), [a](const auto& e) {
                return std::find(e.second.begin(), e.second.end(), a) != e.second.end();
            }));
    }
}

TEST(SlideEntry, InwardAndOutwardAreRefusedOffTheSixByEightBoard) {
    for (int code : {5, 6}) {
        SCOPED_TRACE(code);
        // Eight columns by six rows still hold the 48 tiles of the record, so only the shape of
        // the board differs from the accepted one.
        SlideBoard s(code, {8, 6});
        LogCapture log;
        ASSERT_EQ(s.board().itemObjects.size(), 48u);
        GameObject* a = s.At({2, 2});
        GameObject* b = s.At({7, 5});
        const Grid before = s.board().testMap;
        const uint64_t mark = s.NextTweenId();
        s.Remove(a, b);
        // The text searched for says "6 columns 8 rows", and the refusal must be logged exactly
        // once.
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
    // In the first case, row 3 keeps 1, 3, 4 and 6 after pair A is gone, with the waiting pair on
    // 3 and 4. Packed to the right, these four must fill 3 to 6; once pair B slides too, the last
    // two fill 5 and 6.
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
        // The pointers are collected up front because the first slide may move the waiting pair,
        // after which b1 and b2 no longer name its cells.
        GameObject* a1 = s.At(c.a1);
        GameObject* a2 = s.At(c.a2);
        GameObject* b1 = s.At(c.b1);
        GameObject* b2 = s.At(c.b2);
        s.TakeOff(a1, a2);
        s.TakeOff(b1, b2);
        s.Slide(a1, a2);
        // The waiting pair is passed in because it has left itemObjects but still occupies marked
        // cells; without it Check would report those as marked but empty.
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
    // Needs at least two live tiles: the second draw below takes a remainder by size - 1, which
    // would be zero for a single tile.
    auto& live = s.board().itemObjects;
    // About half of the picks look for a pair the game would link. If there is none, the pick
    // falls through to an arbitrary pair, whose pictures may differ, so a run never stalls for
    // lack of a link.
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
    // Draws from one value fewer and then skips i, which keeps the two tiles distinct. With four
    // live tiles and i = 1, the draws 0, 1, 2 become 0, 2, 3.
    size_t j = rng() % (live.size() - 1);
    if (j >= i) ++j;
    return {live[i], live[j]};
}

TEST(SlideRandom, BoardHoldsAfterEverySlideIncludingOverlappingOnes) {
    for (int code = 1; code <= 6; ++code)
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("code " + std::to_string(code) + " seed " + std::to_string(seed));
            SlideBoard s(code, {}, seed);
            // The codes differ by at most 5 and the seeds by multiples of 7919, so each
            // combination gets its own repeatable sequence of picks.
            std::mt19937 rng(unsigned(seed * 7919 + unsigned(code)));
            int overlaps = 0;
            // Two tiles go per round, so the 48 are used up after 24 rounds and the nearly empty
            // boards are tested as well.
            while (s.board().itemObjects.size() >= 2) {
                auto [a, b] = PickPair(s, rng);
                s.Remove(a, b);
                auto fault = s.Check();
                // Stops the whole test at the first fault, since later picks on a broken board
                // would only add misleading failures.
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
            // The last round may have skipped its wait. No tile is left by now, so the check that
            // follows comes down to the busy flag having fallen.
            s.Settle();
            EXPECT_EQ(s.CheckAtRest(), std::nullopt);
            // Guards the test itself: a run in which no removal was followed by a short wait would
            // not have covered overlapping tweens.
            EXPECT_GT(overlaps, 0);
        }
}

TEST(SlideRandom, PairsTakenOffTogetherLeaveTheBoardWhole) {
    for (int code = 1; code <= 6; ++code)
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("code " + std::to_string(code) + " seed " + std::to_string(seed));
            SlideBoard s(code, {}, seed);
            std::mt19937 rng(unsigned(seed * 104729 + unsigned(code)));
            // Each round takes two pairs, so four live tiles are needed; 48 tiles last for 12
            // rounds.
            while (s.board().itemObjects.size() >= 4) {
                auto [a1, a2] = PickPair(s, rng);
                s.TakeOff(a1, a2);
                // Picked only after the first pair has left the live list, so the two pairs cannot
                // share a tile.
                auto [b1, b2] = PickPair(s, rng);
                s.TakeOff(b1, b2);
                s.Slide(a1, a2);
                ASSERT_EQ(s.Check({b1, b2}), std::nullopt) << "after the first slide";
                // Lets 1 to 12 frames pass, so the second slide can start while the tiles of the
                // first are still on their way.
                s.t.Step(int(rng() % 12) + 1);
                s.Slide(b1, b2);
                ASSERT_EQ(s.Check(), std::nullopt) << "after the second slide";
                // About half of the rounds go on without waiting, which carries running tweens
                // over into the next double removal.
                if (rng() % 2) s.Settle();
            }
            s.Settle();
            EXPECT_EQ(s.CheckAtRest(), std::nullopt);
        }
}

}  // namespace
