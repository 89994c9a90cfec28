/*
 * Lays out a level's board and keeps the scene objects in step with the grid of picture ids. Start
 * dresses the theme background, then InitAllMaps deals pictures in pairs, shuffles them, creates a
 * tile for every cell and removes pairs until the level's count is left. A standing tile is
 * recorded three times: as an id in testMap, in itemObjects and in its picture's list in
 * mapCollect, and removal has to update all three. Hidden markers, one per padded cell, later turn
 * grid coordinates into world positions.
 */
#include "board/ItemManager.h"

#include <algorithm>
#include <string>

#include "board/PictureCatalogue.h"
#include "board/RealityPhoneValue.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace {
constexpr const char* kTilePrefab = "Prefabs/whiteBgSprite";

SpriteRenderer* RendererOf(GameObject* object) {
    return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}

// Sets the picture and keeps its size as authored; realityScale is 1 on every screen we target.
void DressSprite(GameObject* object, const std::string& path) {
    SpriteRenderer* renderer = RendererOf(object);
    if (!renderer) return;
    renderer->SetSprite(Resources::LoadSprite(path));
    renderer->SetSize(renderer->size() / 1 * RealityPhoneValue::realityScale);
}

// Erases the first match and keeps the order of the rest; the object itself is not destroyed, and
// one that is not listed is ignored.
void RemoveFrom(std::vector<GameObject*>& list, GameObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}

// The next level's pictures are decoded while this one is played, so that it starts without
// waiting for them: this theme's that this level does not show, and, when this level unlocks a
// theme, that theme's too, in case the player takes it.
void DecodeNextLevelAhead(ThemeType theme) {
    if (!Resources::DecodesAhead()) return;
    Resources::DecodeAhead(ThemePicturePaths(theme));
    if (!LevelManager::isUnlockTheme()) return;
    if (auto next = ParseThemeType(LevelManager::unlockThemeName()); next && *next != theme)
        Resources::DecodeAhead(ThemePicturePaths(*next));
}
}  // namespace

void ItemManager::Start() {
    // The order matters: the theme picks the background and the pictures, and SetThemeBgAttribute
    // finds the parent that InitAllMaps hangs the tiles on.
    themeType = ThemeManager::CurrentTheme();
    SetThemeBgAttribute();
    DecodeNextLevelAhead(themeType);
    InitAllMaps();
    for (int x = 1; x <= columNum; ++x)
        for (int y = 1; y <= RowNum; ++y) {
            // Both maps start with every line full and ascending: on a 6 x 8 board each row lists
            // 1 to 6 and each column 1 to 8.
            tempLeftTestMap[y].push_back(x);
            tempTopTestMap[x].push_back(y);
        }
}

void ItemManager::SetThemeBgAttribute() {
    const std::string theme(ThemeTypeName(themeType));
    themeSprite = Object::Find("ThemeSprite");
    if (!themeSprite) {
        Debug::LogError("ItemManager: no ThemeSprite in the scene");
        // The early return skips the camera as well; BuildMap does its own check of prefabParent
        // before it creates anything.
        return;
    }
    DressSprite(themeSprite, theme + "/" + theme);
    prefabParent = themeSprite->Find("themeBgSprite");
    DressSprite(prefabParent, theme + "/theme");
    GameObject* cameraObject = Object::Find("GameCamera");
    camera1 = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    // This multiplies the current zoom, so with a scale other than 1 each further call would zoom
    // again.
    if (camera1) camera1->orthographicSize *= RealityPhoneValue::realityScale;
}

void ItemManager::InitAllMaps() {
    // testMap has the empty ring and is indexed from 1 in the tile area; tempMap has no ring and
    // is indexed from 0.
    testMap = Grid(columNum + 2, RowNum + 2);
    tempMap = Grid(columNum, RowNum);
    int c = 0;
    for (int y = 0; y < RowNum; ++y)
        for (int x = 0; x < columNum; x += 2) {
            // Writing each id twice gives every picture an even count when columNum is even. A 6 x
            // 8 board takes 24 pairs: with 10 pictures, ids 0 to 3 get three pairs each and 4 to 9
            // get two.
            tempMap.Set(x, y, c);
            tempMap.Set(x + 1, y, c);
            c = c < GetIconLength(themeType) - 1 ? c + 1 : 0;
        }
    ChangeMap();
    BuildMap();
    // The rules run after the build, so they see the thinned board. onLaidOut follows even if
    // BuildMap gave up, so its listener must cope with a board without tiles.
    if (judgeRules_Manager* rules = judgeRules_Manager::Instance()) rules->CheckMap(-1, -1, -1, -1);
    if (onLaidOut) onLaidOut();
}

int ItemManager::GetIconLength(ThemeType theme) const {
    // The result 0 for a value outside the themes makes InitAllMaps deal picture 0 everywhere.
    int t = static_cast<int>(theme);
    return t >= 0 && t < kThemeCount ? 10 : 0;
}

void ItemManager::ChangeMap() {
    for (int y = 0; y < RowNum; ++y)
        for (int x = 0; x < columNum; ++x) {
            // The row is drawn before the column; scripted tests depend on this order.
            int r = Random::Range(0, RowNum);
            int c = Random::Range(0, columNum);
            // Swapping only permutes the ids, so the pair counts from InitAllMaps survive. A cell
            // may draw itself, which changes nothing.
            int held = tempMap.Get(x, y);
            tempMap.Set(x, y, tempMap.Get(c, r));
            tempMap.Set(c, r, held);
        }
    for (int y = 0; y <= RowNum + 1; ++y)
        for (int x = 0; x <= columNum + 1; ++x) {
            // The copy shifts by one: tempMap (0,0) lands on testMap (1,1).
            bool border = x == 0 || y == 0 || x == columNum + 1 || y == RowNum + 1;
            testMap.Set(x, y, border ? -1 : tempMap.Get(x - 1, y - 1));
        }
}

void ItemManager::BuildMap() {
    mapCollect.clear();
    itemObjects.clear();
    // Zeroed first, so Extent gives zero if the build stops below.
    tileSize_ = {};
    // BuildTiles and BuildMarkers dereference the template without testing it and rely on this
    // check.
    if (!prefabParent || !Resources::LoadTemplate(kTilePrefab)) {
        Debug::LogError(std::string("ItemManager: cannot build the board without ") +
                        (prefabParent ? kTilePrefab : "themeBgSprite"));
        testMap = Grid(columNum + 2, RowNum + 2);  // an empty board, so the rules see no tiles
        return;
    }
    Vector2 bgSize = RendererOf(prefabParent) ? RendererOf(prefabParent)->size() : Vector2{};
    Vector2 tile = BuildTiles();
    tileSize_ = tile;
    // Half the space left over on each axis: a background 700 wide with six tiles of 100 gives 50.
    xMove = (bgSize.x - tile.x * float(columNum)) / 2;
    yMove = RowNum > 0 ? (bgSize.y - tile.y * float(RowNum)) / 2 : 0;
    BuildMarkers(tile);
    Debug::Log("mapCollect:" + std::to_string(mapCollect.size()));
    // Thinning comes last because it draws from itemObjects and finds partners through mapCollect,
    // both filled by BuildTiles.
    ThinToLevelCount();
}

Vector2 ItemManager::BuildTiles() {
    Vector2 tile{};
    for (int y = 1; y <= RowNum; ++y)
        for (int x = 1; x <= columNum; ++x) {
            int id = testMap.Get(x, y);
            // This redresses the one shared template, so it has to be cloned before the next call
            // changes its picture.
            GameObject* prefab = GetPrefabObj(id, themeType);
            SpriteRenderer* face = RendererOf(prefab);
            tile = face ? face->size() : Vector2{1, 1};
            // The template is shared by all cells, so it is scaled on the first one only; scaling
            // it each time would compound.
            if (x == 1 && y == 1 && face) face->SetSize(tile / 1 * RealityPhoneValue::realityScale);
            GameObject& item = Object::Instantiate(*prefab, CellCentre(tile, x, y), prefabParent);
            item.SetLocalScale({1, 1, 1});
            // An attribute that came with the template is dropped, leaving the tile with the
            // record filled in below.
            if (auto* old = item.GetComponent<ItemAttribute>()) item.DestroyComponent(old);
            auto& attribute = item.AddComponent<ItemAttribute>();
            attribute.SetRowX(x);
            attribute.SetColumnY(y);
            attribute.SetThemeType(themeType);
            attribute.SetId(id);
            mapCollect[id].push_back(&item);
            itemObjects.push_back(&item);
        }
    return tile;
}

namespace {
// Cell i (0 and n + 1: the ring) of n tiles of `tile` along one axis, the tiles centred on 0.
float AlongAxis(float tile, int i, int n) {
    // Six tiles of 100 have centres from -250 to 250 and edges at -300 and 300. A ring cell is
    // centred half its own width beyond the edge.
    const float half = tile * float(n) / 2, ring = tile * ItemManager::ringShare;
    if (i <= 0) return -half - ring / 2;
    if (i > n) return half + ring / 2;
    return tile * (float(i) - float(n + 1) / 2);
}
}  // namespace

// Tile (x, y) of the 1-based tile area: the block is centred on the world origin.
Vector3 ItemManager::CellCentre(Vector2 tile, int x, int y) const {
    // y is negated because rows are counted downwards while world y grows upwards.
    return {AlongAxis(tile.x, x, columNum), -AlongAxis(tile.y, y, RowNum), 0};
}

Vector2 ItemManager::Extent() const {
    // The ring is counted on both sides with the same share as in AlongAxis, so the extent reaches
    // the outer edge of the ring cells.
    return {tileSize_.x * (float(columNum) + 2 * ringShare),
            tileSize_.y * (float(RowNum) + 2 * ringShare)};
}

void ItemManager::BuildMarkers(Vector2 tile) {
    tempItemListPos.clear();
    for (int y = 1; y <= RowNum + 2; ++y)
        for (int x = 1; x <= columNum + 2; ++x) {
            // Any picture would do, as the markers are hidden and GetItemPos reads only their
            // positions.
            GameObject* prefab = GetPrefabObj(0, themeType);
            // Marker (x, y) sits on padded cell (x - 1, y - 1).
            GameObject& marker =
                Object::Instantiate(*prefab, CellCentre(tile, x - 1, y - 1), prefabParent);
            auto& attribute = marker.AddComponent<ItemAttribute>();
            attribute.SetRowX(x);
            attribute.SetColumnY(y);
            attribute.SetThemeType(themeType);
            tempItemListPos.emplace_back(&attribute, &marker);
            if (auto* box = marker.GetComponent<HitBox>()) box->SetEnabled(false);
            marker.SetActive(false);
        }
}

// The level's tile count as a reachable target: the loop below removes whole pairs, so an odd
// count or one outside the board would never be met.
int ItemManager::LevelTileCount() const {
    // Valid only before thinning, while itemObjects still holds the full board.
    const int tiles = static_cast<int>(itemObjects.size());
    const LevelAttribute* record = LevelManager::CurrentRecord();
    if (!record) {
        // No level to play (the tables did not load): no tiles either.
        Debug::LogError("ItemManager: no record for level " +
                        std::to_string(LevelManager::currentLevel()));
        return 0;
    }
    // Clamping before rounding down to even keeps the result between 0 and the tile count: on 48
    // tiles, 51 becomes 48 and 31 becomes 30.
    int n = std::clamp(record->itemNum, 0, tiles);
    if (n != record->itemNum)
        Debug::LogError("itemNum " + std::to_string(record->itemNum) + " 超出棋盘，按 " +
                        std::to_string(n));
    if (n % 2 != 0) {
        Debug::LogError("itemNum " + std::to_string(n) + " 为奇数，按 " + std::to_string(n - 1));
        --n;
    }
    return n;
}

void ItemManager::ThinToLevelCount() {
    const size_t n = static_cast<size_t>(LevelTileCount());
    while (itemObjects.size() > n) {
        // Each pass takes a random tile and the first one left with the same picture, so the
        // remaining pictures keep even counts. Going from 48 tiles to 30 takes nine passes.
        int k = Random::Range(0, static_cast<int>(itemObjects.size()));
        GameObject* tile = itemObjects[size_t(k)];
        auto& list = mapCollect[tile->GetComponent<ItemAttribute>()->Id()];
        TakeOffBoard(tile, list);
        if (list.empty()) {  // only a board with an odd picture count gets here
            Debug::LogError("ItemManager: a picture without its partner");
            continue;
        }
        TakeOffBoard(list.front(), list);
    }
}

void ItemManager::TakeOffBoard(GameObject* tile, std::vector<GameObject*>& pictureList) {
    const ItemAttribute* a = tile->GetComponent<ItemAttribute>();
    // The cell is cleared using the tile's own attribute, so that must match where the tile
    // stands. The object is only deactivated, not destroyed.
    testMap.Set(a->RowX(), a->ColumnY(), -1);
    tile->SetActive(false);
    RemoveFrom(itemObjects, tile);
    RemoveFrom(pictureList, tile);
}

GameObject* ItemManager::GetPrefabObj(int id, ThemeType theme) {
    std::string_view name = PictureName(theme, id);
    itemPrefab = Resources::LoadTemplate(kTilePrefab);
    if (!itemPrefab) return nullptr;
    if (GameObject* icon = itemPrefab->Find("iconSprite")) {
        if (GameObject* select = icon->Find("select")) select->SetActive(false);
        // An id without a picture name clears the sprite, so the picture of the previous call does
        // not linger on the template.
        if (SpriteRenderer* picture = RendererOf(icon))
            picture->SetSprite(name.empty() ? nullptr
                                            : Resources::LoadSprite(PicturePath(theme, id)));
        // Set outright rather than multiplied, so repeated calls do not shrink the icon.
        icon->SetLocalScale({0.4f, 0.4f, 0.4f});
    }
    return itemPrefab;
}

Vector3 ItemManager::GetItemPos(int x, int y) const {
    // x and y are padded coordinates, so ring cells work too: (0,0) matches the marker recorded as
    // (1,1). A cell with no marker gives (1,1,1), which callers cannot tell from a real position.
    for (const auto& [record, marker] : tempItemListPos)
        if (record->RowX() == x + 1 && record->ColumnY() == y + 1) return marker->position();
    return {1, 1, 1};
}

GameObject* ItemManager::GetObject(int rowx, int columnY) const {
    // Only standing tiles are searched, so a cell whose tile was taken off gives null.
    for (GameObject* tile : itemObjects) {
        const ItemAttribute* a = tile->GetComponent<ItemAttribute>();
        if (a && a->RowX() == rowx && a->ColumnY() == columnY) return tile;
    }
    return nullptr;
}

void ItemManager::UpdateMapCollect() {
    // Rebuilding from itemObjects drops pictures with no tiles left and orders each list as
    // itemObjects is ordered. References to the old lists become invalid.
    mapCollect.clear();
    for (GameObject* tile : itemObjects)
        mapCollect[tile->GetComponent<ItemAttribute>()->Id()].push_back(tile);
}
