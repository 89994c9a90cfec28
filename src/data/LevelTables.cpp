/*
 * Load reads the level table and then the mode table into local vectors, checks each and then both
 * against each other, and fills LevelManager only when everything has passed. The checks report
 * through Bad, whose exception Load turns into one log line and a false result. Their order
 * matters: CheckLevels proves that levels run 1..N, which CheckModes and the final fill rely on,
 * and CheckModes proves that modes are unique before CheckLevelModes looks them up.
 */
#include "data/LevelTables.h"

#include <cstdio>
#include <map>
#include <string>

#include "data/LevelManager.h"
#include "data/ReadJson.h"
#include "data/ThemeType.h"
#include "engine/Log.h"

namespace {

// The index counts from 0, so "record 3" is the fourth in the file. Because this throws, the
// checks after a call may assume that the tested rule holds.
[[noreturn]] void Bad(std::size_t index, std::string_view key, const std::string& what) {
    throw TableError("record " + std::to_string(index) + ": key \"" + std::string(key) +
                     "\": " + what);
}

std::string Str(int v) { return std::to_string(v); }
std::string Str(double v) {
    char text[32];
    // %g drops trailing zeros, so 1.5 reads "1.5" where std::to_string would give "1.500000".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Seconds the game turns into 32-bit floats: bounded, so every conversion stays defined.
void CheckSeconds(std::size_t i, std::string_view key, double seconds) {
    // Written as the negation of the allowed range so that NaN, which fails both comparisons, is
    // refused as well.
    if (!(seconds >= 0 && seconds <= LevelTables::maxTimeLimit))
        Bad(i, key, Str(seconds) + " is not 0.." + Str(LevelTables::maxTimeLimit) + " seconds");
}

void CheckTimes(std::size_t i, const LevelAttribute& r) {
    CheckSeconds(i, "minTime", r.minTime);
    CheckSeconds(i, "maxTime", r.maxTime);
    CheckSeconds(i, "addTime", r.addTime);
    if (r.minTime > r.maxTime)
        Bad(i, "minTime", Str(r.minTime) + " is above maxTime " + Str(r.maxTime));
}

void CheckTheme(std::size_t i, const LevelAttribute& r) {
    if (r.autoUnlockTheme < 0 || r.autoUnlockTheme > 2)
        Bad(i, "autoUnlockTheme", Str(r.autoUnlockTheme) + " is not 0, 1 or 2");
    // An empty name is accepted only when nothing is unlocked. A name that is present must be a
    // known theme even if autoUnlockTheme is 0.
    if (r.unlockThemeName.empty()) {
        if (r.autoUnlockTheme != 0)
            Bad(i, "unlockThemeName", "empty, but autoUnlockTheme is " + Str(r.autoUnlockTheme));
        return;
    }
    if (!ParseThemeType(r.unlockThemeName))
        Bad(i, "unlockThemeName", "\"" + r.unlockThemeName + "\" is not a theme");
}

void CheckRecord(std::size_t i, const LevelAttribute& r, const PlayModeChecks& modes) {
    // The count must be even and within 2..48, the upper bound being the 6 by 8 board.
    if (r.itemNum % 2 != 0 || r.itemNum < LevelTables::minItemNum ||
        r.itemNum > LevelTables::maxItemNum)
        Bad(i, "itemNum",
            Str(r.itemNum) + " is not an even number of tiles from " +
                Str(LevelTables::minItemNum) + " to " + Str(LevelTables::maxItemNum));
    if (r.time != LevelTables::noTimeLimit && (r.time < 1 || r.time > LevelTables::maxTimeLimit))
        Bad(i, "time", Str(r.time) + " is neither -1 nor 1.." + Str(LevelTables::maxTimeLimit));
    // Tested before modes.CheckRecord below, which therefore only sees a mode within 1..Count().
    if (r.playMode < 1 || r.playMode > modes.Count())
        Bad(i, "playMode", Str(r.playMode) + " is not a mode 1.." + Str(modes.Count()));
    if (r.basedGoldCoins < 0 || r.basedGoldCoins > LevelTables::maxBasedGoldCoins)
        Bad(i, "basedGoldCoins",
            Str(r.basedGoldCoins) + " is not 0.." + Str(LevelTables::maxBasedGoldCoins));
    CheckTimes(i, r);
    CheckTheme(i, r);
    // The lambda adds the record index, so a mode's own check only has to name the key and the
    // fault.
    modes.CheckRecord(r, [i](std::string_view key, const std::string& what) { Bad(i, key, what); });
}

}  // namespace

void LevelTables::CheckLevels(const std::vector<LevelAttribute>& levels,
                              const PlayModeChecks& playModes) {
    if (levels.empty()) throw TableError("the table has no records");
    const int count = static_cast<int>(levels.size());
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelAttribute& r = levels[i];
        // emplace leaves an existing entry alone, so on a repeat it->second is still the index of
        // the earlier record.
        if (auto [it, fresh] = seen.emplace(r.level, i); !fresh)
            Bad(i, "level", Str(r.level) + " repeats record " + std::to_string(it->second));
        // Since repeats are refused, N records within 1..N must cover every level. Levels 3, 1, 2
        // pass in that order, while 1, 2, 4 fail at 4.
        if (r.level < 1 || r.level > count)
            Bad(i, "level",
                Str(r.level) + " is outside 1.." + Str(count) +
                    "; levels must run 1..N without gaps");
        CheckRecord(i, r, playModes);
    }
}

void LevelTables::CheckModes(const std::vector<PlayModeAttribute>& modes,
                             const std::vector<LevelAttribute>& levels, int playModeCount) {
    std::map<int, int> modeOfLevel;
    for (const LevelAttribute& r : levels) modeOfLevel[r.level] = r.playMode;
    const int count = static_cast<int>(levels.size());
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const PlayModeAttribute& m = modes[i];
        if (auto [it, fresh] = seen.emplace(m.playMode, i); !fresh)
            Bad(i, "playMode", Str(m.playMode) + " repeats record " + std::to_string(it->second));
        if (m.playMode < 1 || m.playMode > playModeCount)
            Bad(i, "playMode", Str(m.playMode) + " is not a mode 1.." + Str(playModeCount));
        if (m.startLevel < 1 || m.startLevel > count)
            Bad(i, "startLevel", Str(m.startLevel) + " is not a level 1.." + Str(count));
        // endLevel may equal startLevel, so a mode can have a single level.
        if (m.endLevel < m.startLevel || m.endLevel > count)
            Bad(i, "endLevel",
                Str(m.endLevel) + " is not a level " + Str(m.startLevel) + ".." + Str(count));
        for (int n = m.startLevel; n <= m.endLevel; ++n) {
            // CheckLevels and the range tests above guarantee an entry for n, so operator[] adds
            // none. The key blamed is startLevel if the first level is wrong, otherwise endLevel:
            // for 5..8 with level 7 in another mode, it is endLevel.
            if (modeOfLevel[n] != m.playMode)
                Bad(i, n == m.startLevel ? "startLevel" : "endLevel",
                    "level " + Str(n) + " in " + Str(m.startLevel) + ".." + Str(m.endLevel) +
                        " is a mode-" + Str(modeOfLevel[n]) + " level");
        }
    }
}

void LevelTables::CheckLevelModes(const std::vector<LevelAttribute>& levels,
                                  const std::vector<PlayModeAttribute>& modes) {
    // The pointers refer into modes, which outlives this map and is not changed here.
    std::map<int, const PlayModeAttribute*> byMode;
    for (const PlayModeAttribute& m : modes) byMode[m.playMode] = &m;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelAttribute& r = levels[i];
        auto it = byMode.find(r.playMode);
        // An empty mode table passes CheckModes and is refused here, at the first level.
        if (it == byMode.end())
            Bad(i, "playMode", "mode " + Str(r.playMode) + " has no record in the mode table");
        // CheckModes shows that a mode's range holds only its own levels; this shows the reverse,
        // that no level lies outside its mode's range. Together they make each range exactly the
        // levels of that mode.
        if (r.level < it->second->startLevel || r.level > it->second->endLevel)
            Bad(i, "playMode",
                "level " + Str(r.level) + " lies outside mode " + Str(r.playMode) + "'s levels " +
                    Str(it->second->startLevel) + ".." + Str(it->second->endLevel));
    }
}

bool LevelTables::Load(const PlayModeChecks& playModes) {
    // Clearing comes first so that a failed load leaves no old records in play. Pointers obtained
    // earlier from CurrentRecord() are invalid from here on.
    LevelManager::ClearTables();
    const std::string levelFile =
        std::string(LevelManager::jsonFilePath) + std::string(LevelManager::levelJsonFileName);
    const std::string modeFile =
        std::string(LevelManager::jsonFilePath) + std::string(LevelManager::playModeFileName);
    std::vector<LevelAttribute> levels;
    std::vector<PlayModeAttribute> modes;
    // Tracks which file the catch block blames, so it must move with each step. It returns to the
    // level file for CheckLevelModes, whose record index counts levels.
    const std::string* file = &levelFile;
    try {
        levels = ReadJson::ReadJsonFile<LevelAttribute>(LevelManager::jsonFilePath,
                                                        LevelManager::levelJsonFileName);
        CheckLevels(levels, playModes);
        file = &modeFile;
        modes = ReadJson::ReadJsonFile<PlayModeAttribute>(LevelManager::jsonFilePath,
                                                          LevelManager::playModeFileName);
        CheckModes(modes, levels, playModes.Count());
        file = &levelFile;
        CheckLevelModes(levels, modes);
    } catch (const std::runtime_error& e) {
        Debug::LogError("关卡数据有误，无法开始关卡：" + *file + ": " + e.what());
        return false;
    }
    // Keys are known to be unique by now, so no add is refused.
    for (const PlayModeAttribute& m : modes) LevelManager::playModeAttributeDic.add(m.playMode, m);
    LevelManager::levelList = std::move(levels);
    for (const LevelAttribute& r : LevelManager::levelList) LevelManager::levelDic.add(r.level, r);
    // at() takes a key, not a position. As levels run 1..N, the key equal to the size is the last
    // level: 30 records give a maxLevel of 30.
    LevelManager::maxLevel =
        LevelManager::levelDic.at(static_cast<int>(LevelManager::levelDic.size())).level;
    return true;
}

void LevelTables::CheckCurrentLevel() {
    // currentLevel() already clamps to 1..maxLevel, so with the tables Load fills the lookup
    // succeeds and the saved level stays. Empty tables make it miss, and the fallback then
    // overwrites the saved level.
    if (!LevelManager::levelDic.contains(LevelManager::currentLevel()))
        LevelManager::SetcurrentLevel(fallbackLevel);
}
