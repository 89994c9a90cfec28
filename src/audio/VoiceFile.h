/*
 * Ties each sound slot to a file name through a compile-time array indexed by the VoiceFileType
 * value. GameManager::LoadAllVoiceFiles walks that array and loads each entry, so its order must
 * follow the enum exactly.
 */
#pragma once
// File names of the sound slots, in slot order, under the folder "Voice/".
#include <array>
#include <string_view>

#include "audio/VoiceFileType.h"

class VoiceFile {
  public:
    // The trailing slash is needed: GetVoiceFile joins path and name with nothing in between.
    static constexpr std::string_view voiceFilePath = "Voice/";
    static constexpr std::string_view countdownName = "1秒倒计时";
    static constexpr std::string_view bgMusicName = "游戏背景音乐";
    static constexpr std::string_view lineFailed = "连线失败";
    static constexpr std::string_view lineSucess = "连线成功";
    static constexpr std::string_view selected = "选中";
    static constexpr std::string_view unlockTheme = "解锁新主题";
    static constexpr std::string_view passLevel = "过关成功";
    static constexpr std::string_view faildLevel = "没有过关";
    static constexpr std::string_view bg1 = "国际竞技";
    static constexpr std::string_view bg2 = "女神的秘密";
    static constexpr std::string_view bg3 = "浩瀚太空";
    static constexpr std::string_view bg4 = "甜品坊";
    static constexpr std::string_view bg5 = "阳光运动";
    static constexpr std::string_view bg6 = "童话乐园";
    static constexpr std::string_view bg7 = "极速空间";
    static constexpr std::string_view bg8 = "魅力桌球";
    static constexpr std::string_view mainSceneBg = "首页背景音乐";

    // Must equal the number of enumerators, here 0 to 16. If it were larger than the list below,
    // the extra entries would be empty names.
    static constexpr int slotCount = 17;
    // The file name of each slot, indexed by its value.
    static constexpr std::array<std::string_view, slotCount> names{
        countdownName, bgMusicName, lineFailed, lineSucess, selected,   unlockTheme,
        passLevel,     faildLevel,  bg1,        bg2,        bg3,        bg4,
        bg5,           bg6,         bg7,        bg8,        mainSceneBg};
};
