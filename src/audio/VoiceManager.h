#pragma once
// The sound catalogue and the two persisted switches (-1 off, anything else on; absent is on).
#include <map>
#include <string>
#include <string_view>

#include "audio/VoiceFileType.h"
#include "data/ThemeType.h"

class AudioClip;

class VoiceManager {
  public:
    enum class VoiceType { music = 0, sound = 1 };

    static inline bool OnMusic = false;
    static inline bool OnSound = false;
    static constexpr std::string_view musicStr = "Music";
    static constexpr std::string_view soundStr = "Sound";
    // Filled once per run; a slot keeps the first clip loaded for it (null when the file is
    // missing).
    static inline std::map<VoiceFileType, const AudioClip*> allAudioClips;

    static bool onMusic();
    static bool onSound();
    static void SaveVoice(VoiceType voiceType, int numer);
    static bool GetSaveVoice(VoiceType voiceType);
    static void GetVoiceFile(VoiceFileType voiceType, std::string_view fileName,
                             std::string_view filePath);
    // The slot that plays for a bgMusic request in this theme.
    static VoiceFileType ThemeMusic(ThemeType theme);

  private:
    static void AddToAllAudioClips(VoiceFileType voiceType, const AudioClip* audioClip);
};
