// The hint button on the real level scene: which pair it lights, how many times, when it is greyed
// and what takes a showing hint down.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LevelScreenFixture.h"
#include "board/ItemAttribute.h"
#include "board/judgeRules_Manager.h"
#include "play/GameTimeManager.h"
#include "play/HintButton.h"

namespace {

// Looks the button up anew on each call and dereferences the result unchecked, so a level has to
// be loaded before this or any helper built on it is used.
HintButton& Hint() { return *Object::FindObjectOfType<HintButton>(); }
Button* HintPress() { return Hint().GetComponent<Button>(); }

// A missing badge object or text component gives an empty string, so a comparison with a number
// fails instead of crashing.
std::string Badge() {
    auto* text = Hint().gameObject().Find("badge/count");
    return text && text->GetComponent<Text>() ? text->GetComponent<Text>()->text() : "";
}

// Counts by object name over the whole scene, so a glow left behind by an earlier hint would show
// up in the total.
int Glows() {
    int n = 0;
    for (auto* s : Object::FindObjectsOfType<SpriteRenderer>())
        n += s->gameObject().name() == "hintGlow";
    return n;
}

// Turns of a linked pair, counted from the rules' own tests, and the cells between.
std::pair<int, int> TurnsAndDistance(GameObject* p, GameObject* q) {
    const auto& rules = *judgeRules_Manager::Instance();
    auto* a = p->GetComponent<ItemAttribute>();
    auto* b = q->GetComponent<ItemAttribute>();
    int x1 = a->RowX(), y1 = a->ColumnY(), x2 = b->RowX(), y2 = b->ColumnY();
    // Two turns is the fallback, not a tested result: the pair must already be known to link,
    // since an unlinkable one would also come out as 2.
    int turns = 2;
    if ((x1 == x2 && rules.Y_Link(x1, y1, y2)) || (y1 == y2 && rules.X_Link(x1, x2, y1)))
        turns = 0;
    else if (rules.OneCornerLink(x1, y1, x2, y2))
        turns = 1;
    // Pairs compare by their first member and then their second, so turns decide and distance only
    // breaks ties: {0, 5} ranks before {1, 2}.
    return {turns, std::abs(x1 - x2) + std::abs(y1 - y2)};
}

TEST(LevelHint, LightsTheLinkablePairWithTheFewestTurnsThenTheNearest) {
    LevelScreenFixture f;
    f.Load(12);
    EXPECT_EQ(Badge(), "3");
    // Take a few pairs off so that longer links exist beside short ones.
    for (int i = 0; i < 4; ++i) f.RemoveAPair();
    ASSERT_TRUE(f.Press(HintPress()));
    ASSERT_TRUE(Hint().showing());
    auto [a, b] = Hint().shownPair();
    ASSERT_NE(a, nullptr);
    auto* p = a->GetComponent<ItemAttribute>();
    auto* q = b->GetComponent<ItemAttribute>();
    EXPECT_EQ(p->Id(), q->Id());
    EXPECT_TRUE(
        judgeRules_Manager::Instance()->IsLink(p->RowX(), p->ColumnY(), q->RowX(), q->ColumnY()));
    auto shown = TurnsAndDistance(a, b);
    // Less-or-equal, because several pairs may tie for the best rank and any of them is a valid
    // hint.
    for (auto [x, y] : judgeRules_Manager::Instance()->LinkablePairs())
        EXPECT_LE(shown, TurnsAndDistance(x, y));
    EXPECT_EQ(Glows(), 2);
    EXPECT_EQ(Hint().left(), 2);
    EXPECT_EQ(Badge(), "2");
}

TEST(LevelHint, ThreeHintsALevelThenTheButtonIsGreyed) {
    LevelScreenFixture f;
    f.Load(12);
    for (int i = 0; i < 3; ++i) {
        // Checked before each press, so the button must stay usable until the third hint is spent.
        EXPECT_TRUE(HintPress()->interactable);
        ASSERT_TRUE(f.Press(HintPress()));
        EXPECT_TRUE(Hint().showing());
        f.t.Run(HintButton::showSeconds + 0.1f);  // a hint left alone goes after 3 s
        EXPECT_FALSE(Hint().showing());
        EXPECT_EQ(Glows(), 0);
    }
    EXPECT_EQ(Badge(), "0");
    EXPECT_FALSE(HintPress()->interactable);
    // The result is ignored on purpose: what counts is that no hint appears and the count stays at
    // 0 instead of going negative.
    f.Press(HintPress());
    EXPECT_FALSE(Hint().showing());
    EXPECT_EQ(Hint().left(), 0);
}

TEST(LevelHint, PressingAgainWhileAHintShowsSpendsNothing) {
    LevelScreenFixture f;
    f.Load(12);
    ASSERT_TRUE(f.Press(HintPress()));
    auto shown = Hint().shownPair();
    // The presses come about 0.3 s and 0.6 s after the hint appears, well within its 3 s, so it is
    // still lit both times.
    for (int i = 0; i < 2; ++i) {
        f.t.Run(0.3f);
        f.Press(HintPress());
    }
    EXPECT_EQ(Hint().left(), 2);
    EXPECT_EQ(Badge(), "2");
    EXPECT_EQ(Hint().shownPair(), shown);
    EXPECT_EQ(Glows(), 2);
}

enum class Block { paused, over, rearranging, growing };
class HintBlocked : public ::testing::TestWithParam<Block> {};

TEST_P(HintBlocked, GreysTheButtonAndShowsNothing) {
    LevelScreenFixture f;
    f.Load(12);
    switch (GetParam()) {
        case Block::paused:
            ASSERT_TRUE(f.Press(f.ui().pauseBtn));
            break;
        case Block::over:
            GameManager::SetisOver(true);
            break;
        case Block::rearranging:
            GameManager::isRestItem = true;
            break;
        case Block::growing:  // a new pair, as modes 2 and 3 bring, takes 1 s to grow in
            // Level 12 starts with a full board, so a pair has to go first to free two cells for
            // the new tiles.
            f.RemoveAPair();
            f.board().BornNewIitem();
            break;
    }
    f.t.Step(2);
    EXPECT_FALSE(HintPress()->interactable);
    // Calls the hint directly, past the greyed button, to prove that the refusal does not depend
    // on the button alone.
    EXPECT_FALSE(Hint().Show());
    EXPECT_FALSE(Hint().showing());
    EXPECT_EQ(Hint().left(), HintButton::perLevel);
}
INSTANTIATE_TEST_SUITE_P(LevelHint, HintBlocked,
                         ::testing::Values(Block::paused, Block::over, Block::rearranging,
                                           Block::growing));

TEST(LevelHint, TheButtonComesBackOnceTheNewTilesHaveGrownIn) {
    LevelScreenFixture f;
    f.Load(12);
    f.RemoveAPair();
    f.board().BornNewIitem();
    f.t.Step(2);
    EXPECT_FALSE(HintPress()->interactable);
    // Together with the two frames already stepped, this runs just past the 1 s of growing.
    f.t.Run(1.0f);
    EXPECT_TRUE(HintPress()->interactable);
    ASSERT_TRUE(f.Press(HintPress()));
    EXPECT_TRUE(Hint().showing());
}

TEST(LevelHint, AReshuffleTakesAShowingHintDown) {
    LevelScreenFixture f;
    f.Load(12);
    ASSERT_TRUE(f.Press(HintPress()));
    ASSERT_TRUE(Hint().showing());
    f.board().RandonRestMap();
    f.t.Step(1);
    EXPECT_FALSE(Hint().showing());
    EXPECT_EQ(Glows(), 0);
    // The cap of 200 frames turns a rearrangement that never ends into a failed check below
    // instead of a hang.
    for (int i = 0; i < 200 && GameManager::isRestItem; ++i) f.t.Step();
    f.t.Step(1);
    EXPECT_FALSE(GameManager::isRestItem);
    EXPECT_TRUE(HintPress()->interactable);
    // The hint cut short by the reshuffle is not given back: 3 - 1 = 2.
    EXPECT_EQ(Hint().left(), 2);
}

TEST(LevelHint, TappingAHintedTileEndsThePulseAndPlaysOnAsBefore) {
    LevelScreenFixture f;
    f.Load(12);
    ASSERT_TRUE(f.Press(HintPress()));
    auto [a, b] = Hint().shownPair();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(GameTimeManager::isFirstDown);  // a hint is no first move: the clock waits
    f.Tap(*a);
    EXPECT_FALSE(Hint().showing());
    EXPECT_EQ(Glows(), 0);
    EXPECT_TRUE(f.judge().isSelect);
    EXPECT_EQ(f.judge().go1, a);
    f.Tap(*b);
    // Outlasts the 0.2 s delay after which a linked pair is hidden.
    f.t.Run(0.3f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
