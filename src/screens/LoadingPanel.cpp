/*
 * Shows a progress bar while the scene at index loads in the background. Update counts tempTimer
 * down, starts the load with activation held back, and from then on calls Advance each frame.
 * Advance copies the progress to the slider and releases activation once the bar reaches
 * releaseAt.
 */
#include "screens/LoadingPanel.h"

#include "platform/Time.h"
#include "platform/ui/Ui.h"
#include "screens/ScreenLookup.h"
#include "screens/TextFormats.h"

namespace {
constexpr const char* owner = "LoadingPanel";
// The bar is released at this value and then shown as full.
constexpr float releaseAt = 89;
constexpr float releasedValue = 99.99f;
// A started load is polled, not started again, once the wait has run out.
constexpr float startedTimer = 100;
}  // namespace

void LoadingPanel::OnEnable() {
    loadingSlider = screens::FindWidget<Slider>(&gameObject(), "loadingSlider", owner);
    if (loadingSlider) {
        loadingSlider->maxValue = 100;
        loadingSlider->wholeNumbers = true;
        // The reset sends no change event, so the label's text is set by hand further down.
        loadingSlider->SetValueWithoutNotify(0);
        // The label is a child of the slider that bears the same name as the slider.
        loadingText =
            screens::FindWidget<Text>(&loadingSlider->gameObject(), "loadingSlider", owner);
        if (loadingText) {
            Text* label = loadingText;
            Slider* slider = loadingSlider;
            slider->onValueChanged.AddListener(
                [label](float v) { label->SetText(screens::ShortestFloat(v) + "%"); });
            label->SetText(screens::ShortestFloat(slider->value()) + "%");
            label->gameObject().SetActive(false);
        }
    }
    tempTimer = 1;
}

void LoadingPanel::LoadingScene() { tempTimer = 1; }

void LoadingPanel::Update() {
    tempTimer -= Time::deltaTime();
    if (tempTimer <= 0) {
        asyncOperation = SceneManager::LoadSceneAsync(index);
        // Held back so that the scene cannot take over before Advance has seen the bar reach
        // releaseAt.
        asyncOperation->allowSceneActivation = false;
        tempTimer = startedTimer;
    }
    if (asyncOperation) Advance();
}

void LoadingPanel::Advance() {
    if (!loadingSlider) {
        // No bar to watch: let the load finish on its own.
        asyncOperation->allowSceneActivation = true;
        return;
    }
    // Progress is a fraction: 0.5 shows as 50, and 0.9 gives 90, which passes releaseAt.
    loadingSlider->SetValue(asyncOperation->progress * 100);
    if (loadingSlider->value() >= releaseAt) {
        loadingSlider->SetValue(releasedValue);
        asyncOperation->allowSceneActivation = true;
    }
    if (asyncOperation->allowSceneActivation) {
        // This timer runs only after the release. From its start of 0.5 it reaches zero half a
        // second later, and the bar is then set to its maximum if the panel is still there.
        timer -= Time::deltaTime();
        if (timer <= 0) loadingSlider->SetValue(loadingSlider->maxValue);
    }
}
