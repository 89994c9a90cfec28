/*
 * Requests each voice slot by number, so VoiceFileType values must match the order of
 * VoiceFile::names.
 */
#include "play/GameManager.h"

#include "audio/VoiceFile.h"
#include "audio/VoiceManager.h"

void GameManager::LoadAllVoiceFiles() {
    for (int slot = 0; slot < VoiceFile::slotCount; ++slot)
        VoiceManager::GetVoiceFile(static_cast<VoiceFileType>(slot), VoiceFile::names[size_t(slot)],
                                   VoiceFile::voiceFilePath);
}
