#pragma once
// The six slide kinds. The level record's removeIndex is a 1-based code of its own (see
// ItemMoveEffect).
enum class ItemMoveType { left = 0, right = 1, top = 2, bottom = 3, outSide = 4, inSIde = 5 };
