#pragma once
// The cell and picture of one tile (and of one position marker).
#include "data/ThemeType.h"
#include "engine/GameObject.h"

class ItemAttribute : public Behaviour<ItemAttribute> {
  public:
    ItemAttribute() = default;
    ItemAttribute(int x, int y, ThemeType themeType, int id)
        : rowX(x), columnY(y), themeType_(themeType), id_(id) {}

    int RowX() const { return rowX; }
    void SetRowX(int v) { rowX = v; }
    int ColumnY() const { return columnY; }
    void SetColumnY(int v) { columnY = v; }
    ThemeType themeType() const { return themeType_; }
    void SetThemeType(ThemeType t) { themeType_ = t; }
    int Id() const { return id_; }
    void SetId(int v) { id_ = v; }

  private:
    int rowX = 0;     // x: the column index
    int columnY = 0;  // y: the row index
    ThemeType themeType_ = ThemeType::Animal;
    int id_ = 0;
};
