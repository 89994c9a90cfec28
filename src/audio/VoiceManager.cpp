/*
 * Keeps the music and sound switches in the saved game data and fills the clip map that
 * VoiceSettingManager plays from.
 */
#include "audio/VoiceManager.h"

#include <string>

#include "data/GameDataSaveManager.h"
#include "engine/Resources.h"

// Reads the saved value on every call and refreshes OnMusic on the way, so the field is only as
// recent as the last call. A saved 0 means on, just like a missing key.
bool VoiceManager::onMusic() {
    return OnMusic = GameDataSaveManager::GetIntData(musicStr, 0) != -1;
}
bool VoiceManager::onSound() {
    return OnSound = GameDataSaveManager::GetIntData(soundStr, 0) != -1;
}

// Writes the saved value only: OnMusic and OnSound keep their old state until onMusic or onSound
// runs again.
void VoiceManager::SaveVoice(VoiceType voiceType, int numer) {
    GameDataSaveManager::SaveIntData(voiceType == VoiceType::sound ? soundStr : musicStr, numer);
}

bool VoiceManager::GetSaveVoice(VoiceType voiceType) {
    return voiceType == VoiceType::sound ? onSound() : onMusic();
}

void VoiceManager::GetVoiceFile(VoiceFileType voiceType, std::string_view fileName,
                                std::string_view filePath) {
    // The two parts are joined with no separator, so filePath must bring its own trailing slash.
    AddToAllAudioClips(voiceType,
                       Resources::LoadAudioClip(std::string(filePath) + std::string(fileName)));
}

void VoiceManager::AddToAllAudioClips(VoiceFileType voiceType, const AudioClip* audioClip) {
    allAudioClips.try_emplace(voiceType, audioClip);
}

// Slot numbers do not follow the order of the cases: Sweetmeats gets bg4, Outer_Space bg3.
VoiceFileType VoiceManager::ThemeMusic(ThemeType theme) {
    switch (theme) {
        case ThemeType::National_Flag:
            return VoiceFileType::bg1;
        case ThemeType::Sweetmeats:
            return VoiceFileType::bg4;
        case ThemeType::Cosmetics:
            return VoiceFileType::bg2;
        case ThemeType::Movement:
            return VoiceFileType::bg5;
        case ThemeType::Outer_Space:
            return VoiceFileType::bg3;
        case ThemeType::Toy:
            return VoiceFileType::bg6;
        case ThemeType::Motorbike:
            return VoiceFileType::bg7;
        case ThemeType::Billiards:
            return VoiceFileType::bg8;
        default:
            return VoiceFileType::bgMusic;  // Animal, Fruit and anything else
    }
}
