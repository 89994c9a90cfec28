/*
 * Stores each badge as an integer through GameDataSaveManager. The enum overloads translate the
 * flag with Key and call the key overloads, so both forms share one stored value.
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
    return newRecordStr;
}

bool NewsFlags::Get(NewsFlag flag) { return Get(Key(flag)); }

void NewsFlags::Set(NewsFlag flag, bool value) { Set(Key(flag), value); }

// The default of -1 makes an absent key read as clear.
bool NewsFlags::Get(std::string_view key) { return GameDataSaveManager::GetIntData(key, -1) == 0; }

void NewsFlags::Set(std::string_view key, bool value) {
    GameDataSaveManager::SaveIntData(key, value ? 0 : -1);
}
