#include "data/ScenePacks.h"

#include "data/SceneIds.h"
#include "data/ThemeManager.h"
#include "data/ThemeType.h"

namespace scenes {
// The loading screen's own pictures come with the game; the interface's follow while it shows.
std::vector<std::string> PacksFor(int buildIndex) {
    if (buildIndex == loadingScene) return {};
    if (buildIndex != levelScene) return {"UI"};
    return {std::string(ThemeTypeName(ThemeManager::CurrentTheme())), "Level", "UI"};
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
