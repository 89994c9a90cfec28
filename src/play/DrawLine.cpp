#include "play/DrawLine.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "scenes/Templates.h"

namespace {
constexpr Vector3 kForward{0, 0, -10};  // lines draw in front of the tiles
constexpr Vector3 kParked{-1000, -1000, 0};
}  // namespace

void DrawLine::Awake() {
    lineMaterial = Resources::LoadMaterial("Prefabs/LineMaterial");
    go = Resources::LoadTemplate(scenes::lineTemplatePath);
}

void DrawLine::CreatAllLines() {
    line1 = CreatLine("line1", nullptr);
    line2 = CreatLine("line2", nullptr);
    line3 = CreatLine("line3", nullptr);
    for (LineRenderer* line : {line1, line2, line3})
        if (line) line->gameObject().SetActive(false);
}

LineRenderer* DrawLine::CreatLine(const std::string& /*lineName*/, LineRenderer* /*tempLine*/) {
    if (!go) return nullptr;
    GameObject& object = Object::Instantiate(*go);
    auto* line = object.GetComponent<LineRenderer>();
    if (!line) return nullptr;
    SetLineWidthAndvertex(2, 0.1f, 0.1f, line);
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
    z1 = z1 + kForward;
    z2 = z2 + kForward;
    switch (linkType) {
        case 2:
            Segment(line1, a, z2);
            Segment(line2, z2, z1);
            Segment(line3, z1, b);
            break;
        case 1:
            Segment(line1, a, z1);
            Segment(line2, z1, b);
            break;
        case 0:
            Segment(line1, a, b);
            break;
        default:
            break;
    }
    StartRoutine(HiddenLine());
}

Routine DrawLine::HiddenLine() {
    co_await WaitForSeconds{0.2f};
    for (LineRenderer* line : {line1, line2, line3}) {
        if (!line) continue;
        line->SetPositionCount(2);
        line->SetPosition(0, {});
        line->SetPosition(1, {});
        if (auto* effect = line->GetComponent<LightningLine>()) {
            effect->startPosition = kParked;
            effect->endPosition = kParked;
        }
        line->gameObject().SetActive(false);
        line->SetSortingOrder(-100);
    }
}
