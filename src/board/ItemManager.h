#pragma once
// The board of a level: the grids the link rules read, the tiles and the position markers, and
// the operations that lay out, reshuffle, grow and slide the tiles.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Grid.h"
#include "board/ItemAttribute.h"
#include "board/ItemMoveType.h"
#include "data/ThemeType.h"
#include "engine/Math.h"
#include "game/Base.h"

class Camera;
class TweenHandle;

class ItemManager : public Base<ItemManager> {
  public:
    // The largest board a level scene may ask for: far more tiles than a phone's screen shows.
    static constexpr int maxRows = 20;
    static constexpr int maxColumns = 20;
    // The ring of empty cells that links run around is this share of a tile wide: the lines
    // pass just outside the board's frame, and the tiles get the width a whole tile would take.
    static constexpr float ringShare = 0.7f;
    int RowNum = 6;
    int columNum = 8;
    Grid tempMap;
    Board testMap;
    std::map<int, std::vector<GameObject*>> mapCollect;
    std::vector<GameObject*> itemObjects;
    std::vector<GameObject*> hiddenItemObjects;
    // One marker per padded cell, in creation order; keyed one higher than the cell it marks.
    std::vector<std::pair<ItemAttribute*, GameObject*>> tempItemListPos;
    GameObject* themeSprite = nullptr;
    GameObject* prefabParent = nullptr;
    Camera* camera1 = nullptr;
    GameObject* itemPrefab = nullptr;
    ThemeType themeType = ThemeType::Animal;
    float xMove = 1;
    float yMove = 1;
    std::map<int, std::vector<int>> tempLeftTestMap;
    std::map<int, std::vector<int>> tempTopTestMap;

    // Called once the board is first laid out and checked, while its scene is being set up: the
    // link lines are made there (DrawLine::FollowBoard sets it), as the board knows nothing of
    // play.
    static inline std::function<void()> onLaidOut;

    ItemManager() = default;
    ItemManager(int rows, int columns) : RowNum(rows), columNum(columns) {}

    void Start() override;
    void SetThemeBgAttribute();
    void InitAllMaps();
    int GetIconLength(ThemeType theme) const;
    void ChangeMap();
    void BuildMap();
    GameObject* GetPrefabObj(int id, ThemeType theme);
    Vector3 GetItemPos(int x, int y) const;
    GameObject* GetObject(int rowx, int columnY) const;
    // The tiles and the ring around them, in world units, centred on the origin; zero until the
    // board is built.
    Vector2 Extent() const;
    void UpdateMapCollect();

    // Recovery and play-mode events.
    void RandonRestMap();
    void RandomRestMapOnMoveType();
    void BornNewIitem();
    void AddTimer(double addTime, int maxTime);
    // New tiles are still growing in: the board is not settled for a hint.
    bool TilesGrowing() const;

    // Slides of play mode 5.
    void ItemMoveEffect(int moveIndex, GameObject* go1, GameObject* go2, float tweenSpeed);

  private:
    void ItemLeftMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed);
    void ItemRightMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed);
    void ItemTopMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed);
    void ItemBottomMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed);
    void ItemInSideMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed);
    void ItemOutSideMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed);
    // Shared by the slides: the four straight ones differ only in direction, the other two
    // likewise.
    void SlideStraight(ItemMoveType type, ItemAttribute* item1, ItemAttribute* item2,
                       float tweenSpeed);
    void SlideInOut(ItemMoveType type, ItemAttribute* item1, ItemAttribute* item2,
                    float tweenSpeed);
    // Moves the tile objects where the board's slide puts them and animates them along its steps.
    void SlideTiles(ItemMoveType type, const ItemAttribute& item1, const ItemAttribute& item2,
                    float tweenSpeed);
    static void EndSlide(TweenHandle& last);
    // The live tiles plus those of a pair matched during another's delay, whose slide is still to
    // come (taken off itemObjects, not yet hidden): they slide along so their cells stay true.
    std::vector<GameObject*> SlidingTiles() const;

    // Layout steps of BuildMap.
    Vector2 BuildTiles();
    void BuildMarkers(Vector2 tile);
    Vector3 CellCentre(Vector2 tile, int x, int y) const;
    int LevelTileCount() const;
    void ThinToLevelCount();
    void TakeOffBoard(GameObject* tile, std::vector<GameObject*>& pictureList);

    // One pass of each shuffle; true when it left a dead board that must be shuffled again.
    bool ScatterOnce();
    bool ShuffleInPlaceOnce();
    std::vector<std::pair<int, int>> FreeCells() const;
    bool BoardIsDead() const;

    std::vector<uint64_t> growTweens_;
    Vector2 tileSize_{};
};
