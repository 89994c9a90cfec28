#pragma once
// The yes/no pair test, the bookkeeping of removed tiles and the dead-end test.
#include <utility>
#include <vector>

#include "board/JudgeRules_Base.h"

class judgeRules_Manager : public Behaviour<judgeRules_Manager, JudgeRules_Base> {
  public:
    // Finds the one instance in the scene; never creates one.
    static judgeRules_Manager* Instance();
    bool IsLink(int x1, int y1, int x2, int y2) const;
    void ChangeLinkMap(int x, int y);
    // Drops the two given tiles from the picture lists, then answers whether the board is dead:
    // no tile left, or no two tiles of one picture can be linked.
    bool CheckMap(int x1, int y1, int x2, int y2);
    // Every pair of live tiles with one picture that can be linked, in picture-list order. The
    // lists still hold tiles whose removal is pending; those are left out.
    std::vector<std::pair<GameObject*, GameObject*>> LinkablePairs() const;

    void OnDestroy() override;
    ~judgeRules_Manager() override;

  private:
    void Forget();
    static inline judgeRules_Manager* _judgeRules_Manager = nullptr;
};
