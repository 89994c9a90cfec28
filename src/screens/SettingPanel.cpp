/*
 * Keeps two on/off switches in step with three things: the stored setting, the picture on the
 * button and, for music, the audio channel. Start finds the widgets, applies the stored settings
 * to them, wires the taps and then hides the panel. After that each tap reads the stored setting,
 * shows the opposite state and saves it. Missing buttons or a missing channel are skipped, so the
 * rest of the panel keeps working.
 */
#include "screens/SettingPanel.h"

#include "audio/VoiceManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/RenderState.h"
#include "engine/ui/Ui.h"
#include "screens/ScreenLookup.h"

namespace {
constexpr const char* owner = "SettingPanel";
// The stored values are 0 for on and -1 for off, so zero does not mean disabled here.
constexpr int switchOn = 0;
constexpr int switchOff = -1;

// The texture is a plain field, so the redraw has to be requested explicitly.
void Show(Button* b, const Texture* texture) {
    if (!b) return;
    if (auto* picture = b->GetComponent<RawImage>()) {
        picture->texture = texture;
        RenderState::MarkDirty();
    }
}
}  // namespace

void SettingPanel::Start() {
    // Scene files cannot point a field at a component, so the channel carries a marker.
    if (!mainAudioSource)
        if (auto* marker = Object::FindObjectOfType<MainAudioSource>())
            mainAudioSource = marker->GetComponent<AudioSource>();
    musicBtn = screens::FindWidget<Button>(&gameObject(), "bg/musicBtn", owner);
    if (VoiceManager::onMusic()) {
        Show(musicBtn, onMusicTexture);
        if (mainAudioSource) {
            // Looping is handed to the channel when it starts, so it is set first.
            mainAudioSource->loop = true;
            mainAudioSource->Play();
        }
    } else {
        Show(musicBtn, offMusicTexture);
        if (mainAudioSource) mainAudioSource->Pause();
    }
    if (musicBtn) musicBtn->onClick.AddListener([this] { OnMusic(); });
    soundBtn = screens::FindWidget<Button>(&gameObject(), "bg/SoundBtn", owner);
    Show(soundBtn, VoiceManager::onSound() ? onSoundTexture : offSoundTexture);
    if (soundBtn) soundBtn->onClick.AddListener([this] { OnSound(); });
    closeBtn = screens::FindWidget<Button>(&gameObject(), "bg/CloseBtn", owner);
    if (closeBtn) closeBtn->onClick.AddListener([this] { gameObject().SetActive(false); });
    gameObject().SetActive(false);
}

// The branch tests the setting as it was before the tap, which is why the music-on branch pauses
// and stores -1.
void SettingPanel::OnMusic() {
    if (VoiceManager::onMusic()) {
        Show(musicBtn, offMusicTexture);
        if (mainAudioSource) mainAudioSource->Pause();
        VoiceManager::SaveVoice(VoiceManager::VoiceType::music, switchOff);
    } else {
        Show(musicBtn, onMusicTexture);
        if (mainAudioSource) mainAudioSource->Play();
        VoiceManager::SaveVoice(VoiceManager::VoiceType::music, switchOn);
    }
}

void SettingPanel::OnSound() {
    if (VoiceManager::onSound()) {
        Show(soundBtn, offSoundTexture);
        VoiceManager::SaveVoice(VoiceManager::VoiceType::sound, switchOff);
    } else {
        Show(soundBtn, onSoundTexture);
        VoiceManager::SaveVoice(VoiceManager::VoiceType::sound, switchOn);
    }
}
