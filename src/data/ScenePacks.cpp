#include "data/ScenePacks.h"

#include "data/SceneIds.h"
#include "data/ThemeManager.h"
#include "data/ThemeType.h"

namespace scenes {
std::vector<std::string> PacksFor(int buildIndex) {
    if (buildIndex != levelScene) return {};
    return {std::string(ThemeTypeName(ThemeManager::CurrentTheme())), "Level"};
}

std::vector<std::string> PrefetchOrder() {
    std::vector<std::string> order = PacksFor(levelScene);
    for (const auto& [theme, unlocked] : ThemeManager::themeIsUnlockedDic)
        order.emplace_back(ThemeTypeName(theme));
    for (int i = 0; i < kThemeCount; ++i)
        order.emplace_back(ThemeTypeName(static_cast<ThemeType>(i)));
    return order;
}
}  // namespace scenes
