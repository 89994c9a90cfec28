#include "screens/LoadingPanel.h"

#include <algorithm>

#include "data/SceneIds.h"
#include "data/ScenePacks.h"
#include "engine/Packs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "screens/PackPicture.h"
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
        loadingSlider->SetValueWithoutNotify(0);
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
    // The start screen's pictures are decoded while this one waits, so that it shows at once.
    if (Resources::DecodesAhead() && index == scenes::startScene)
        Resources::DecodeAhead(Resources::PicturesNamedIn("Scenes/Start.scene"));
    waitingFor.clear();
    if (Packs::AllAvailable()) return;
    for (std::string& pack : scenes::PacksFor(index))
        if (!Packs::Available(pack)) {
            Packs::Request(pack);
            waitingFor.push_back(std::move(pack));
        }
    // Only the way into the game has the designed moment: a level waits for its pictures alone.
    if (!waitingFor.empty() && index != scenes::startScene) tempTimer = 0;
}

void LoadingPanel::LoadingScene() { tempTimer = 1; }

// The bar takes the packs' bytes up to where the scene's own load goes on.
bool LoadingPanel::PacksReady() {
    if (waitingFor.empty()) return true;
    std::uint64_t loaded = 0, total = 0;
    bool ready = true, failed = false;
    for (const std::string& pack : waitingFor) {
        Packs::Progress p = Packs::State(pack);
        loaded += p.loaded;
        total += p.total;
        if (Packs::Available(pack)) continue;
        ready = false;
        failed = failed || p.failed;
    }
    if (loadingSlider && total > 0)
        loadingSlider->SetValue(std::max(loadingSlider->value(), releaseAt * loaded / total));
    retryTimer -= Time::deltaTime();
    if (failed && retryTimer <= 0) {
        retryTimer = screens::packRetrySeconds;
        for (const std::string& pack : waitingFor) Packs::Request(pack);
    }
    if (Text* tip = screens::FindWidget<Text>(&gameObject(), "tip", owner))
        tip->SetText(failed ? "网络不畅，正在重试…" : "正在加载…");
    if (ready) waitingFor.clear();
    return ready;
}

void LoadingPanel::Update() {
    tempTimer -= Time::deltaTime();
    if (!PacksReady()) return;
    if (tempTimer <= 0) {
        asyncOperation = SceneManager::LoadSceneAsync(index);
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
    loadingSlider->SetValue(std::max(loadingSlider->value(), asyncOperation->progress * 100));
    if (loadingSlider->value() >= releaseAt) {
        loadingSlider->SetValue(releasedValue);
        asyncOperation->allowSceneActivation = true;
    }
    if (asyncOperation->allowSceneActivation) {
        timer -= Time::deltaTime();
        if (timer <= 0) loadingSlider->SetValue(loadingSlider->maxValue);
    }
}
