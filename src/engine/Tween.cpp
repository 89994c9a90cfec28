/*
 * Moves and scales objects over time. The Tweens functions add an entry to the current engine's
 * TweenManager and return a handle that holds only its id, so a handle call looks the entry up
 * again and does nothing once it is gone. Update advances the entries, writes their values to the
 * objects, removes the finished ones and then runs their callbacks. An entry's axes mask decides
 * which coordinates it may write, and later entries take bits from earlier ones.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
TweenManager* Manager() { return Engine::HasCurrent() ? &Engine::Current().tweens() : nullptr; }

// Without an engine the handle gets id 0, which matches no tween because ids start at 1.
TweenHandle Start(GameObject& target, TweenProperty property, Vector3 to, float duration) {
    TweenManager* m = Manager();
    return TweenHandle(m ? m->Add(target.id(), property, to, duration) : 0);
}

constexpr unsigned kX = 1, kY = 2, kZ = 4;

unsigned AxesOf(TweenProperty p) {
    switch (p) {
        case TweenProperty::positionX:
        case TweenProperty::localPositionX:
            return kX;
        case TweenProperty::positionY:
        case TweenProperty::localPositionY:
            return kY;
        default:
            return kX | kY | kZ;
    }
}

bool IsScale(TweenProperty p) { return p == TweenProperty::localScale; }

bool IsWorld(TweenProperty p) {
    return p == TweenProperty::position || p == TweenProperty::positionX ||
           p == TweenProperty::positionY;
}

// Takes the axes in the mask from v and the rest from current: with kY, (1, 2, 3) and (0, 9, 0)
// give (1, 9, 3).
Vector3 Merge(Vector3 current, Vector3 v, unsigned axes) {
    return {axes & kX ? v.x : current.x, axes & kY ? v.y : current.y, axes & kZ ? v.z : current.z};
}

Vector3 Read(const GameObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::position:
        case TweenProperty::positionX:
        case TweenProperty::positionY:
            return o.position();
        case TweenProperty::localScale:
            return o.localScale();
        default:
            return o.localPosition();
    }
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::inQuad:
            return t * t;
        case Ease::outQuad:
            return t * (2 - t);
        case Ease::inOutQuad:
            // Both halves meet at 0.5: the left one tends to 2 * 0.25 and the right one gives -1 +
            // 3 * 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::outBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // Passes 1 before settling there: t = 0.5 gives u = -0.5 and about 1 - 0.338 + 0.425 =
            // 1.088.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// Replaces any earlier callback; on a tween already removed, the new callback is dropped without
// running.
TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Get(id_)) t->onKill = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Get(id_)) t->ease = ease;
    return *this;
}

void TweenHandle::Kill(Complete complete) {
    if (TweenManager* m = Manager()) m->Kill(id_, complete);
}

bool TweenHandle::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Get(id_) != nullptr;
}

TweenHandle Tweens::Move(GameObject& t, Vector3 to, float d) {
    return Start(t, TweenProperty::position, to, d);
}
TweenHandle Tweens::LocalMove(GameObject& t, Vector3 to, float d) {
    return Start(t, TweenProperty::localPosition, to, d);
}
TweenHandle Tweens::MoveX(GameObject& t, float x, float d) {
    return Start(t, TweenProperty::positionX, {x, 0, 0}, d);
}
TweenHandle Tweens::LocalMoveX(GameObject& t, float x, float d) {
    return Start(t, TweenProperty::localPositionX, {x, 0, 0}, d);
}
TweenHandle Tweens::MoveY(GameObject& t, float y, float d) {
    return Start(t, TweenProperty::positionY, {0, y, 0}, d);
}
TweenHandle Tweens::LocalMoveY(GameObject& t, float y, float d) {
    return Start(t, TweenProperty::localPositionY, {0, y, 0}, d);
}
TweenHandle Tweens::Scale(GameObject& t, Vector3 to, float d) {
    return Start(t, TweenProperty::localScale, to, d);
}
int Tweens::Kill(GameObject& target, Complete complete) {
    TweenManager* m = Manager();
    return m ? m->KillTarget(target.id(), complete) : 0;
}
size_t Tweens::ActiveCount() {
    TweenManager* m = Manager();
    return m ? m->ActiveCount() : 0;
}

uint64_t TweenManager::Add(uint64_t target, TweenProperty property, Vector3 to, float duration) {
    Data d;
    d.id = nextId_++;
    d.target = target;
    d.property = property;
    d.to = to;
    // A negative duration becomes 0, so the tween ends in its first Update.
    d.duration = std::max(duration, 0.f);
    d.axes = AxesOf(property);
    // World and local position tweens compete with each other, but not with scale. A MoveX after a
    // Move clears kX from the older mask 7, leaving 6: y and z.
    for (auto& older : tweens_)
        if (older.target == target && IsScale(older.property) == IsScale(property))
            older.axes &= ~d.axes;
    tweens_.push_back(std::move(d));
    RenderState::MarkDirty();
    return tweens_.back().id;
}

// The pointer leads into tweens_ and is good only until an entry is added or erased.
TweenManager::Data* TweenManager::Get(uint64_t id) {
    for (auto& t : tweens_)
        if (t.id == id && !t.dead) return &t;
    return nullptr;
}

void TweenManager::Apply(Data& t, GameObject& o, float progress) {
    // The start value is read on the first Apply rather than in Add, so it includes whatever moved
    // the object in between.
    if (!t.started) {
        t.from = Read(o, t.property);
        t.started = true;
    }
    // The end value is exact, not a lerp that lands a hair off.
    Vector3 v = progress >= 1 ? t.to : Vector3::Lerp(t.from, t.to, Evaluate(t.ease, progress));
    // A tween that lost all its axes still counts time and ends normally, but writes nothing.
    if (t.axes == 0) return;
    if (IsScale(t.property))
        o.SetLocalScale(Merge(o.localScale(), v, t.axes));
    else if (IsWorld(t.property))
        o.SetPosition(Merge(o.position(), v, t.axes));
    else
        o.SetLocalPosition(Merge(o.localPosition(), v, t.axes));
}

void TweenManager::Finish(std::vector<Data>& finished) {
    for (auto& t : finished)
        if (t.onKill) t.onKill();
}

void TweenManager::Kill(uint64_t id, Complete complete) {
    Data* t = Get(id);
    if (!t) return;
    World* world = Engine::HasCurrent() ? &Engine::Current().world() : nullptr;
    // Complete::yes jumps to the end value, on the axes the tween still owns.
    if (complete == Complete::yes && world)
        if (GameObject* o = world->ById(t->target)) Apply(*t, *o, 1);
    // Moved out first because the erase below makes t dangle; called last so that the callback may
    // add or kill tweens.
    std::function<void()> callback = std::move(t->onKill);
    t->dead = true;
    std::erase_if(tweens_, [](const Data& d) { return d.dead; });
    if (callback) callback();
}

int TweenManager::KillTarget(uint64_t target, Complete complete) {
    // Ids are gathered first, since Kill erases from tweens_ and runs a callback that may change
    // it too.
    std::vector<uint64_t> ids;
    for (auto& t : tweens_)
        if (t.target == target && !t.dead) ids.push_back(t.id);
    for (uint64_t id : ids) Kill(id, complete);
    return static_cast<int>(ids.size());
}

void TweenManager::Update(float deltaTime) {
    if (tweens_.empty()) return;
    World* world = Engine::HasCurrent() ? &Engine::Current().world() : nullptr;
    std::vector<Data> finished;
    // Tweens added by callbacks during this pass start next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Data& t = tweens_[i];
        if (t.dead) continue;
        GameObject* o = world ? world->ById(t.target) : nullptr;
        if (!o || o->destroyPending()) {
            t.dead = true;  // the object is gone: drop quietly
            continue;
        }
        t.elapsed += deltaTime;
        // A duration of 0 counts as complete, which also avoids dividing by zero.
        float progress = t.duration <= 0 ? 1 : t.elapsed / t.duration;
        Apply(t, *o, progress);
        if (progress >= 1) {
            t.dead = true;
            finished.push_back(std::move(t));
        }
    }
    std::erase_if(tweens_, [](const Data& d) { return d.dead; });
    // Runs after the erase, so callbacks find the finished tweens already inactive and may change
    // the list.
    Finish(finished);
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const Data& d) { return !d.dead; });
}
