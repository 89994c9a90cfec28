#include "screens/SaveNotice.h"

#include "data/GameDataSaveManager.h"
#include "engine/Log.h"
#include "engine/ui/Ui.h"

void SaveNotice::Start() {
    toast_ = gameObject().Find("safeArea/toast");
    if (!toast_) Debug::LogError("SaveNotice: no \"safeArea/toast\" under " + gameObject().name());
    if (toast_) toast_->SetActive(false);
}

// Polled: a write can fail at any time, and taking the notice is a flag test once it is given.
void SaveNotice::Update() {
    if (!toast_) return;
    std::string text = GameDataSaveManager::TakeUnsavedNotice();
    if (text.empty()) return;
    if (GameObject* label = toast_->Find("Text"))
        if (auto* t = label->GetComponent<Text>()) t->SetText(text);
    toast_->SetActive(true);
    StartRoutine(HideLater());
}

// Real seconds: the notice may come while the level is paused.
Routine SaveNotice::HideLater() {
    co_await WaitForSecondsRealtime{showSeconds};
    toast_->SetActive(false);
}
