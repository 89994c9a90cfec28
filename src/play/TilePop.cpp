#include "play/TilePop.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/RenderState.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Ui.h"

namespace {
constexpr float kSwell = 0.3f;  // extra scale at the end of the pop

// A sprite of the tile copied onto `into`, at the tile's drawn size, in front of the board.
bool CopySprite(const GameObject& from, GameObject& into) {
    auto* source = from.GetComponent<SpriteRenderer>();
    if (!source || !source->sprite()) return false;
    Vector3 s = from.lossyScale();
    auto& copy = into.AddComponent<SpriteRenderer>();
    copy.SetSprite(source->sprite());
    copy.SetSize({source->size().x * s.x, source->size().y * s.y});
    copy.SetColor(Color::white());
    copy.SetSortingOrder(source->sortingOrder() + 200);
    return true;
}

void Burst(GameObject& pop, float tileSize) {
    auto& sparks = pop.AddComponent<ParticleEffect>();
    sparks.sprite = Resources::LoadSprite("UI/particle_spark");
    sparks.count = 12;
    sparks.lifetime = 0.35f;
    sparks.speed = tileSize * 2.6f;  // world units per second
    sparks.particleSize = tileSize * 0.4f;
    sparks.startColor = Color::Hex(0xffd23f);
    sparks.endColor = Color::Hex(0xff7b29, 0);
    sparks.gravity = -tileSize * 4;
    sparks.sortingOrder = 400;
    sparks.Play();
}
}  // namespace

GameObject* TilePop::Spawn(const GameObject& tile) {
    if (!Engine::HasCurrent() || !tile.GetComponent<SpriteRenderer>()) return nullptr;
    GameObject& pop = Object::Create("tilePop");
    pop.SetPosition(tile.position());
    GameObject& face = pop.CreateChild("face");
    if (!CopySprite(tile, face)) {
        Object::Destroy(&pop);
        return nullptr;
    }
    if (GameObject* icon = tile.Find("iconSprite")) {
        GameObject& picture = face.CreateChild("icon");
        picture.SetPosition(icon->position());
        CopySprite(*icon, picture);
    }
    auto* source = tile.GetComponent<SpriteRenderer>();
    Burst(pop, source->size().x * tile.lossyScale().x);
    pop.AddComponent<TilePop>().Apply(0);
    return &pop;
}

void TilePop::Apply(float t) {
    GameObject* face = gameObject().Find("face");
    if (!face) return;
    float grow = 1 + kSwell * Evaluate(Ease::outQuad, t);
    face->SetLocalScale({grow, grow, 1});
    Color fade = Color::white();
    fade.a = 1 - Evaluate(Ease::inQuad, t);
    for (GameObject* part : {face, face->Find("icon")})
        if (auto* sprite = part ? part->GetComponent<SpriteRenderer>() : nullptr)
            sprite->SetColor(fade);
    RenderState::MarkDirty();
}

// The pop's own clock is scaled time, so a pause freezes it with the level; it is gone once both
// the copy has faded and the sparks have fallen.
void TilePop::Update() {
    age_ += Time::deltaTime();
    Apply(std::min(age_ / duration, 1.f));
    auto* sparks = GetComponent<ParticleEffect>();
    if (age_ >= duration && (!sparks || !sparks->isPlaying())) Object::Destroy(&gameObject());
}
