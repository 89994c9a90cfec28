// Every kit picture (each png under assets/UI, and the stars) drawn through the SDL backend into
// one sheet, "kit_sheet.png" in the test's working directory (the build tree), with its name under
// it; each cell must show something.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr Color paper = Color::Hex(0x7d8694);  // mid grey: white and dark pictures both show
constexpr int columns = 6;
// The sheet is 1242 by 2208 with its origin in the middle, so x runs from -621 to 621 and rows go
// down from 10 under the top edge (1104). Cells are 207 wide, and 13 rows of 164 fit, which is
// room for 78 pictures.
constexpr float cellW = 1242.f / columns, cellH = 164, picture = 120, top = 1104 - 10;

std::vector<std::string> KitPaths() {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(fs::path(TT_SOURCE_DIR) / "assets/UI"))
        if (e.path().extension() == ".png") paths.push_back("UI/" + e.path().stem().string());
    // The directory comes in no fixed order; sorting keeps each picture in the same cell from run
    // to run. The stars are added afterwards, so they stay last.
    std::sort(paths.begin(), paths.end());
    paths.push_back("Prefabs/ShowStar");
    paths.push_back("Prefabs/HiddenStar");
    return paths;
}

// Cell 7 is column 1, row 1: x = -621 + 207 * 1.5 = -310.5 and y = 1094 - 164 - 60 - 6 = 864.
Vector2 CellCentre(size_t i) {
    float col = float(i % columns), row = float(i / columns);
    return {-621 + cellW * (col + 0.5f), top - cellH * row - picture / 2 - 6};
}

void Build(World& w, const std::vector<std::string>& paths) {
    GameObject& cam = w.CreateObject("GameCamera");
    cam.AddComponent<Camera>().backgroundColor = paper;
    GameObject& canvas = w.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (size_t i = 0; i < paths.size(); ++i) {
        const Sprite* sprite = Resources::LoadSprite(paths[i]);
        Vector2 c = CellCentre(i);
        GameObject& cell = canvas.CreateChild("cell" + std::to_string(i));
        cell.SetLocalPosition({c.x, c.y, 0});
        bool sliced = sprite && (sprite->border.left > 0 || sprite->border.top > 0);
        // Sliced pictures are drawn wider than they are, to show the slicing.
        float h = sliced ? std::min(picture, float(sprite->pixelHeight)) : picture;
        cell.AddComponent<RectTransform>(Vector2{sliced ? cellW - 12 : picture, h});
        auto& img = cell.AddComponent<Image>();
        img.sprite = sprite;
        img.type = sliced ? ImageType::sliced : ImageType::simple;
        img.preserveAspect = !sliced;
        // A sprite that did not load gets a clear image, so its cell stays paper and the test can
        // name it.
        img.color = sprite ? Color::white() : Color::clear();
        GameObject& label = canvas.CreateChild("label" + std::to_string(i));
        label.SetLocalPosition({c.x, c.y - picture / 2 - 16, 0});
        label.AddComponent<RectTransform>(Vector2{cellW - 4, 30});
        auto& text = label.AddComponent<Text>();
        text.SetText(paths[i].substr(paths[i].find('/') + 1));
        text.fontSize = 22;
        text.color = Color::white();
    }
}

TEST(KitSheet, EveryKitPictureDrawsInItsCell) {
    std::vector<std::string> paths = KitPaths();
    ASSERT_GT(paths.size(), 40u) << "the kit is under assets/UI";
    SdlOptions options;
    options.width = 1242;
    options.height = 2208;
    auto backend = std::make_unique<SdlBackend>(options);
    // Taken before the move: the engine owns the backend from here on, and this pointer is good
    // only while the engine lives.
    SdlBackend* sdl = backend.get();
    Engine engine(std::move(backend));
    engine.RegisterScene(0, "Kit", [&](World& w) { Build(w, paths); });
    engine.LoadSceneNow(0);
    engine.Step();
    SdlFrame f;
    ASSERT_TRUE(sdl->ReadPixels(f.argb, f.w, f.h));
    std::filesystem::path sheet = std::filesystem::current_path() / "kit_sheet.png";
    // Saved before the cells are checked, so a failing run still leaves a sheet to look at.
    ASSERT_TRUE(sdl->SaveScreenshot(sheet));
    std::cout << "kit sheet: " << sheet << "\n";
    for (size_t i = 0; i < paths.size(); ++i) {
        ASSERT_NE(Resources::LoadSprite(paths[i]), nullptr) << paths[i];
        Rect r = engine.world()
                     .Find("Canvas")
                     ->Find("cell" + std::to_string(i))
                     ->GetComponent<RectTransform>()
                     ->CanvasRect();
        // The canvas rect starts at its bottom edge with y up, while the frame counts from the
        // top, so the top-left corner is converted. Width and height are used as they are, which
        // needs one canvas unit to be one pixel.
        Vector2 tl = Screen::CanvasToScreen({r.x, r.y + r.h});
        Rect px{tl.x, tl.y, r.w, r.h};
        int area = int(px.w * px.h), plain = f.Count(px, paper, 6);
        // At least about 2% must differ from the paper: for a 120 by 120 picture, more than 288 of
        // 14400 pixels.
        EXPECT_GT(area - plain, area / 50) << paths[i] << " drew nothing visible";
    }
}

}  // namespace
