#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "board/BoardInvariants.h"
#include "engine/Time.h"
#include "play/DrawLine.h"
#include "play/GameTimeManager.h"
#include "play/TilePop.h"

namespace {

// Two live tiles with different pictures.
std::pair<GameObject*, GameObject*> DifferentPictures(ItemManager& board) {
    GameObject* first = board.itemObjects.front();
    int id = first->GetComponent<ItemAttribute>()->Id();
    for (GameObject* t : board.itemObjects)
        if (t->GetComponent<ItemAttribute>()->Id() != id) return {first, t};
    return {nullptr, nullptr};
}

TEST(LevelPlay, FirstTapSelectsStartsTheClockAndTappingItAgainKeepsIt) {
    LevelFixture f;
    f.Load(12);  // a full board
    LogCapture log;
    f.t.Step(30);
    EXPECT_FLOAT_EQ(GameTimeManager::levelTime, 0);  // no pick yet, no clock
    GameObject* tile = f.board().itemObjects.front();
    f.Tap(*tile);
    EXPECT_TRUE(f.judge().isSelect);
    EXPECT_TRUE(GameTimeManager::isFirstDown);
    EXPECT_TRUE(tile->Find("iconSprite/select")->activeSelf());
    EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->sortingOrder(), 50);
    EXPECT_GT(tile->localScale().x, 1.f);  // rising
    f.t.Run(0.2f);
    EXPECT_FLOAT_EQ(tile->localScale().x, 1.1f);
    int sounds = log.Count("sound request");
    f.Tap(*tile);
    EXPECT_TRUE(f.judge().isSelect);
    EXPECT_EQ(f.judge().go1, tile);
    EXPECT_EQ(log.Count("sound request"), sounds);
    f.t.Run(1);
    EXPECT_GT(GameTimeManager::levelTime, 0.9f);
}

TEST(LevelPlay, APressOnNothingChangesNothing) {
    LevelFixture f;
    f.Load(12);
    f.t.backend().Tap({5, 5});  // the top-left corner: no tile there
    f.t.Step(2);
    EXPECT_FALSE(f.judge().isSelect);
    EXPECT_FALSE(GameTimeManager::isFirstDown);
}

TEST(LevelPlay, DifferentPicturesShakeAndLeaveNothingSelected) {
    LevelFixture f;
    f.Load(12);
    auto [a, b] = DifferentPictures(f.board());
    ASSERT_NE(b, nullptr);
    Vector3 where = a->localPosition();
    f.Tap(*a);
    f.Tap(*b);
    EXPECT_FALSE(f.judge().isSelect);
    EXPECT_FALSE(a->GetComponent<HitBox>()->enabled());  // shaking tiles cannot be picked
    EXPECT_FALSE(a->Find("iconSprite/select")->activeSelf());
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sortingOrder(), 0);
    // The shake shows: a red tint and a swing of a sixth of a tile, then back on the cell.
    EXPECT_NE(a->GetComponent<SpriteRenderer>()->color(), Color::white());
    EXPECT_GT(a->GetComponent<SpriteRenderer>()->color().r,
              a->GetComponent<SpriteRenderer>()->color().g);
    float swing = 0;
    for (int i = 0; i < 36; ++i) {
        f.t.Step();
        swing = std::max(swing, std::abs(a->localPosition().x - where.x));
    }
    EXPECT_GT(swing, 0.2f);
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->color(), Color::white());
    EXPECT_TRUE(a->GetComponent<HitBox>()->enabled());
    EXPECT_NEAR(a->localPosition().x, where.x, 1e-4);
    EXPECT_EQ(f.board().itemObjects.size(), 48u);
}

TEST(LevelPlay, SamePictureWithoutAPathShakesWithItsLogLine) {
    LevelFixture f;
    f.Load(12);
    // On a full board two same-picture tiles that are not neighbours and not on the edge have
    // no path; find such a pair.
    judgeRules_Manager* rules = judgeRules_Manager::Instance();
    GameObject *a = nullptr, *b = nullptr;
    for (auto& [id, tiles] : f.board().mapCollect)
        for (size_t i = 0; i < tiles.size() && !a; ++i)
            for (size_t j = i + 1; j < tiles.size() && !a; ++j) {
                auto* p = tiles[i]->GetComponent<ItemAttribute>();
                auto* q = tiles[j]->GetComponent<ItemAttribute>();
                if (!rules->IsLink(p->RowX(), p->ColumnY(), q->RowX(), q->ColumnY()))
                    a = tiles[i], b = tiles[j];
            }
    ASSERT_NE(a, nullptr);
    LogCapture log;
    f.Tap(*a);
    f.t.audio().events.clear();
    f.Tap(*b);
    EXPECT_EQ(log.Count("所选的两张牌相同但不能相连"), 1);
    EXPECT_EQ(f.board().itemObjects.size(), 48u);
    // The pair is heard as a failure, not as a link.
    std::vector<std::string> played;
    for (const AudioEvent& e : f.t.audio().events)
        if (e.kind == AudioEvent::Kind::play) played.push_back(e.channelName + ":" + e.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"soundAudio:连线失败"}));
}

TEST(LevelPlay, ALinkedPairIsRemovedAfterItsShortDelay) {
    LevelFixture f;
    f.Load(12);
    auto [a, b] = f.LinkablePair();
    ASSERT_NE(a, nullptr);
    LogCapture log;
    f.Tap(*a);
    f.Tap(*b);
    EXPECT_EQ(log.Count("连线成功"), 1);
    EXPECT_EQ(f.board().itemObjects.size(), 46u);  // off the board at once
    EXPECT_TRUE(a->activeSelf());                  // and hidden after 0.2 s
    // Meanwhile both stay lit under the line, and a spark runs along it.
    for (GameObject* t : {a, b}) {
        EXPECT_TRUE(t->Find("iconSprite/select")->activeSelf());
        EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sortingOrder(), 50);
    }
    GameObject* spark = DrawLine::Instance()->spark();
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->activeSelf());
    Vector3 sparkFrom = spark->position();
    f.t.Step(4);
    EXPECT_GT(Vector3::Distance(spark->position(), sparkFrom), 0.1f);
    f.t.Run(0.2f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(f.board().hiddenItemObjects.size(), 2u);
    // What the player sees go is a fading copy of each, not the tiles, which are down again.
    EXPECT_EQ(Object::FindObjectsOfType<TilePop>().size(), 2u);
    for (GameObject* t : {a, b}) {
        EXPECT_FALSE(t->Find("iconSprite/select")->activeSelf());
        EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sortingOrder(), 0);
    }
    f.t.Run(0.5f);
    EXPECT_TRUE(Object::FindObjectsOfType<TilePop>().empty());
    EXPECT_EQ(a->localScale(), Vector3::one());
}

enum class Block { paused, over, rearranging };

class BlockedPress : public ::testing::TestWithParam<Block> {};

TEST_P(BlockedPress, IsIgnored) {
    LevelFixture f;
    f.Load(12);
    switch (GetParam()) {
        case Block::paused:
            GameManager::SetisPause(true);
            break;
        case Block::over:
            GameManager::SetisOver(true);    // a loss: it pauses too,
            GameManager::SetisPause(false);  // so unpause to see the over flag alone
            break;
        case Block::rearranging:
            GameManager::isRestItem = true;
            break;
    }
    f.Tap(*f.board().itemObjects.front());
    EXPECT_FALSE(f.judge().isSelect);
    EXPECT_FALSE(GameTimeManager::isFirstDown);
}

INSTANTIATE_TEST_SUITE_P(LevelPlay, BlockedPress,
                         ::testing::Values(Block::paused, Block::over, Block::rearranging));

}  // namespace

namespace {

// A first tap, then a reshuffle moves that tile before the second tap: the pair must be tested
// and removed where the tile stands now.
TEST(LevelPlay, ASelectedTileMovedByAReshuffleIsRemovedFromItsNewCell) {
    LevelFixture f;
    f.Load(10);  // 40 tiles: the scatter has free cells to use
    GameObject* first = f.board().itemObjects.front();
    f.Tap(*first);
    auto* a = first->GetComponent<ItemAttribute>();
    std::pair<int, int> before{a->RowX(), a->ColumnY()};
    GameObject* partner = nullptr;
    for (int tries = 0; tries < 20 && !partner; ++tries) {
        f.board().RandonRestMap();
        f.t.Run(0.9f);
        if (std::pair<int, int>{a->RowX(), a->ColumnY()} == before) continue;
        for (GameObject* t : f.board().mapCollect[a->Id()]) {
            auto* b = t->GetComponent<ItemAttribute>();
            if (t != first && judgeRules_Manager::Instance()->IsLink(a->RowX(), a->ColumnY(),
                                                                     b->RowX(), b->ColumnY()))
                partner = t;
        }
    }
    ASSERT_NE(partner, nullptr);
    f.Tap(*partner);
    EXPECT_EQ(std::count(f.board().itemObjects.begin(), f.board().itemObjects.end(), first), 0);
    f.t.Run(0.3f);
    BoardInvariants check;
    EXPECT_EQ(check.Check(f.board(), 0), std::nullopt);
}

}  // namespace
