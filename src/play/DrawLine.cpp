/*
 * Shows the link between two tiles as up to three straight pieces with a spark running over them.
 * CreatAllLines prepares hidden lines and the spark from what Awake loaded. DrawLinkLine turns
 * tile positions and corners into path_, places one line per piece and starts HiddenLine, which
 * puts everything away after kShowSeconds. Update moves the spark along the same path_ in the same
 * time. Lines or a spark that could not be made stay null, and the later steps skip them.
 */
#include "play/DrawLine.h"

#include <algorithm>

#include "board/ItemManager.h"
#include "data/TemplatePaths.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {
constexpr Vector3 kForward{0, 0, -10};  // lines draw in front of the tiles
// Where the effect's ends wait between links, and the answer for an empty path.
constexpr Vector3 kParked{-1000, -1000, 0};
constexpr float kWidth = 0.2f;        // world units: a seventh of a tile
constexpr float kShowSeconds = 0.2f;  // the removal's own delay
constexpr float kSparkSize = 0.9f;

// The point at `t` (0..1) of the way along a polyline.
Vector3 Along(const std::vector<Vector3>& path, float t) {
    if (path.empty()) return kParked;
    // Measuring by length keeps the pace even over long and short pieces. With pieces of 3 and 1
    // and t = 0.875, 3.5 is left; the first piece takes 3, and the point lies halfway along the
    // second.
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += Vector3::Distance(path[i - 1], path[i]);
    float left = total * t;
    for (size_t i = 1; i < path.size(); ++i) {
        float piece = Vector3::Distance(path[i - 1], path[i]);
        // Two equal points make a piece of length 0, which is skipped to avoid dividing by it.
        if (left <= piece && piece > 0) return Vector3::Lerp(path[i - 1], path[i], left / piece);
        left -= piece;
    }
    // Reached when rounding leaves a small rest or when all points coincide.
    return path.back();
}
}  // namespace

void DrawLine::Awake() {
    lineMaterial = Resources::LoadMaterial("Prefabs/LineMaterial");
    go = Resources::LoadTemplate(scenes::lineTemplatePath);
}

void DrawLine::FollowBoard() {
    ItemManager::onLaidOut = [] {
        // The instance is looked up when the board is laid out, not captured here, so the handler
        // can be set before a DrawLine exists.
        if (DrawLine* line = Instance()) line->CreatAllLines();
    };
}

void DrawLine::CreatAllLines() {
    line1 = CreatLine("line1", nullptr);
    line2 = CreatLine("line2", nullptr);
    line3 = CreatLine("line3", nullptr);
    for (LineRenderer* line : {line1, line2, line3})
        if (line) line->gameObject().SetActive(false);
    CreateSpark();
}

void DrawLine::CreateSpark() {
    // A later layout keeps the spark it finds; without a running engine none is made.
    if (spark_ || !Engine::HasCurrent()) return;
    spark_ = &Object::Create("linkSpark");
    auto& sprite = spark_->AddComponent<SpriteRenderer>();
    sprite.SetSprite(Resources::LoadSprite("UI/particle_spark"));
    sprite.SetSize({kSparkSize, kSparkSize});
    // Above the 100 that Segment gives a visible line, so the spark stays on top of it.
    sprite.SetSortingOrder(150);
    spark_->SetActive(false);
}

void DrawLine::Update() {
    if (!spark_ || !spark_->activeSelf()) return;
    travel_ += Time::deltaTime();
    // The share of time is capped at 1, so the spark rests on the last point until HiddenLine
    // hides it. After 0.1 of the 0.2 seconds it is at the middle of the path.
    spark_->SetPosition(
        Along(path_, Evaluate(Ease::inOutQuad, std::min(travel_ / kShowSeconds, 1.f))));
}

LineRenderer* DrawLine::CreatLine(const std::string& /*lineName*/, LineRenderer* /*tempLine*/) {
    if (!go) return nullptr;
    GameObject& object = Object::Instantiate(*go);
    auto* line = object.GetComponent<LineRenderer>();
    if (!line) return nullptr;
    // Sets two points first, so that positions 0 and 1 exist when they are written below.
    SetLineWidthAndvertex(2, kWidth, kWidth, line);
    line->SetPosition(0, {});
    line->SetPosition(1, {});
    line->material = lineMaterial;
    if (auto* effect = object.GetComponent<LightningLine>()) {
        effect->generations = 1;
        effect->chaosFactor = 0;
        effect->duration = 0.01f;
        effect->rows = 1;
        effect->columns = 1;
        effect->startPosition = {};
        effect->endPosition = {};
    }
    line->SetSortingOrder(-100);
    return line;
}

void DrawLine::SetLineWidthAndvertex(int vertex, float start, float end,
                                     LineRenderer* lineRenderer) {
    if (!lineRenderer) return;
    lineRenderer->SetPositionCount(vertex);
    lineRenderer->startWidth = start;
    lineRenderer->endWidth = end;
}

void DrawLine::Segment(LineRenderer* line, Vector3 from, Vector3 to) {
    if (!line) return;
    line->SetPosition(0, from);
    line->SetPosition(1, to);
    // The effect keeps its own two ends, which have to follow the line's.
    if (auto* effect = line->GetComponent<LightningLine>()) {
        effect->startPosition = from;
        effect->endPosition = to;
    }
    line->gameObject().SetActive(true);
    line->SetSortingOrder(100);
}

void DrawLine::DrawLinkLine(GameObject* go1, GameObject* go2, int linkType, Vector3 z1,
                            Vector3 z2) {
    if (!go1 || !go2) return;
    for (LineRenderer* line : {line1, line2, line3})
        if (line) line->SetPositionCount(2);
    Vector3 a = go1->position() + kForward, b = go2->position() + kForward;
    // The corners get the same shift as the tiles; otherwise the line would slope back towards the
    // board at each bend.
    z1 = z1 + kForward;
    z2 = z2 + kForward;
    switch (linkType) {
        case 2:
            // With two corners, z2 is the one joined to the first tile and z1 the one joined to
            // the second, so the order here matters.
            path_ = {a, z2, z1, b};
            break;
        case 1:
            path_ = {a, z1, b};
            break;
        case 0:
            path_ = {a, b};
            break;
        default:
            // An unknown link type leaves the path empty: no line is placed and the spark is not
            // started.
            path_.clear();
            break;
    }
    LineRenderer* lines[] = {line1, line2, line3};
    // A path has one piece fewer than points: two points use line1 alone, and the longest path,
    // four points, uses all three lines.
    for (size_t i = 1; i < path_.size(); ++i) Segment(lines[i - 1], path_[i - 1], path_[i]);
    if (spark_ && !path_.empty()) {
        travel_ = 0;
        // Placed before it is shown, so it does not flash where the last link ended.
        spark_->SetPosition(path_.front());
        spark_->SetActive(true);
    }
    StartRoutine(HiddenLine());
}

Routine DrawLine::HiddenLine() {
    co_await WaitForSeconds{kShowSeconds};
    if (spark_) spark_->SetActive(false);
    for (LineRenderer* line : {line1, line2, line3}) {
        if (!line) continue;
        line->SetPositionCount(2);
        line->SetPosition(0, {});
        line->SetPosition(1, {});
        if (auto* effect = line->GetComponent<LightningLine>()) {
            // The effect's ends are parked far away, while the line's own points simply return to
            // the origin.
            effect->startPosition = kParked;
            effect->endPosition = kParked;
        }
        line->gameObject().SetActive(false);
        // Back to the resting order that CreatLine gave it; Segment raises it again for the next
        // link.
        line->SetSortingOrder(-100);
    }
}
