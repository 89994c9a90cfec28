#pragma once
// The loading screen: waits a moment, loads the start screen in the background behind a progress
// bar, and lets it take over once the bar is nearly full. A scene whose pictures are still being
// fetched waits here too, the bar following their bytes.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

class Slider;
class Text;

class LoadingPanel : public Behaviour<LoadingPanel> {
  public:
    Slider* loadingSlider = nullptr;
    Text* loadingText = nullptr;
    std::shared_ptr<AsyncOperation> asyncOperation;
    float targetValue = 0;
    static inline int index = 1;  // build index of the scene to load
    float tempTimer = 1;
    float timer = 0.5f;
    std::vector<std::string> waitingFor;  // packs the scene to load needs and lacks
    float retryTimer = 0;

    void OnEnable() override;
    void Update() override;
    // Starts the wait before the load again.
    void LoadingScene();

  private:
    void Advance();
    bool PacksReady();
};
