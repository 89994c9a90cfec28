#pragma once
// The link line: three reusable line objects placed along the path of a removed pair, shown for
// a fifth of a second, with a spark of light that runs along the path meanwhile.
#include <string>
#include <vector>

#include "engine/Render.h"
#include "game/Base.h"

class DrawLine : public Base<DrawLine> {
  public:
    LineRenderer* line1 = nullptr;
    LineRenderer* line2 = nullptr;
    LineRenderer* line3 = nullptr;
    GameObject* go = nullptr;
    const Material* lineMaterial = nullptr;

    // Makes the lines as soon as a level's board is laid out, before its first frame.
    static void FollowBoard();

    void Awake() override;
    void CreatAllLines();
    LineRenderer* CreatLine(const std::string& lineName, LineRenderer* tempLine);
    void SetLineWidthAndvertex(int vertex, float start, float end, LineRenderer* lineRenderer);
    void DrawLinkLine(GameObject* go1, GameObject* go2, int linkType, Vector3 z1, Vector3 z2);
    Routine HiddenLine();
    void Update() override;
    GameObject* spark() const { return spark_; }

  private:
    void Segment(LineRenderer* line, Vector3 from, Vector3 to);
    void CreateSpark();
    GameObject* spark_ = nullptr;
    std::vector<Vector3> path_;
    float travel_ = 0;
};
