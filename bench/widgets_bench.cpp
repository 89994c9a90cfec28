// Drawn frames of a scrolling 60-entry list (sliced cards, labels, icons) through the SDL backend
// in software, and the cost of an idle turn of the same screen, which draws nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

GameObject& Widget(GameObject& parent, const std::string& name, Vector2 size) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>(size);
    return o;
}

void BuildList(World& w) {
    w.CreateObject("GameCamera").AddComponent<Camera>();
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& view = Widget(canvas, "List", {1000, 1600});
    view.AddComponent<Image>().color = Color::Hex(0xf4f0fa);
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.contentPath = "Content";
    scroll.scrollbarPath = "Bar";
    scroll.inertia = true;
    scroll.elasticity = 0.1f;
    GameObject& content = Widget(view, "Content", {0, 0});
    auto& rt = *content.GetComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    content.AddComponent<VerticalLayoutGroup>().spacing = 16;
    for (int i = 0; i < 60; ++i) {
        GameObject& entry = Widget(content, "entry" + std::to_string(i), {940, 180});
        auto& card = entry.AddComponent<Image>();
        card.sprite = Resources::LoadSprite("UI/card");
        card.type = ImageType::sliced;
        entry.AddComponent<Button>();
        GameObject& label = Widget(entry, "label", {600, 80});
        label.SetLocalPosition({60, 0, 0});
        auto& text = label.AddComponent<Text>();
        text.SetText("第 " + std::to_string(i + 1) + " 关  闯关模式");
        text.fontSize = 52;
        text.color = Color::Hex(0x3a3355);
        GameObject& icon = Widget(entry, "icon", {120, 120});
        icon.SetLocalPosition({-380, 0, 0});
        icon.AddComponent<Image>().sprite = Resources::LoadSprite("Prefabs/ShowStar");
    }
    GameObject& bar = Widget(view, "Bar", {14, 1560});
    bar.SetLocalPosition({485, 0, 0});
    bar.AddComponent<Scrollbar>();
}

struct ListScreen {
    LogCapture quiet;
    std::unique_ptr<Engine> engine;
    ScrollRect* scroll = nullptr;
    ListScreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine = std::make_unique<Engine>(std::make_unique<SdlBackend>(SdlOptions{}));
        engine->RegisterScene(0, "List", BuildList);
        engine->LoadSceneNow(0);
        engine->Step();
        engine->Step();
        scroll = engine->world().Find("Canvas")->Find("List")->GetComponent<ScrollRect>();
    }
};

// A finger dragging the list up and down at a steady 12 reference pixels a frame: every frame
// moves the content and is drawn.
void BM_ScrollingListFrame(benchmark::State& state) {
    ListScreen s;
    int frame = 0;
    s.scroll->BeginDrag();
    for (auto _ : state) {
        float dir = (frame++ / 300) % 2 == 0 ? 12.f : -12.f;
        s.scroll->Drag({0, dir});
        s.engine->Step();
    }
    s.scroll->EndDrag();
}
BENCHMARK(BM_ScrollingListFrame)->Unit(benchmark::kMillisecond);

// The same screen at rest: a frame with nothing to draw.
void BM_IdleListFrame(benchmark::State& state) {
    ListScreen s;
    for (int i = 0; i < 10; ++i) s.engine->Step();
    for (auto _ : state) s.engine->Step();
}
BENCHMARK(BM_IdleListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
