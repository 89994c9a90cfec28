/*
 * Keeps the start screen's badges in the saved integers, with Get and Set sharing Key so both use
 * the same entry.
 */
#include "data/NewsFlags.h"

#include "data/GameDataSaveManager.h"

std::string_view NewsFlags::Key(NewsFlag flag) {
    switch (flag) {
        case NewsFlag::newRecord:
            return newRecordStr;
        case NewsFlag::newTheme:
            return newThemeStr;
        case NewsFlag::newModel:
            return newModelStr;
    }
    // Reached only for values outside the enum.
    return newRecordStr;
}

bool NewsFlags::Get(NewsFlag flag) { return GameDataSaveManager::GetIntData(Key(flag), -1) == 0; }

void NewsFlags::Set(NewsFlag flag, bool value) {
    GameDataSaveManager::SaveIntData(Key(flag), value ? 0 : -1);
}
