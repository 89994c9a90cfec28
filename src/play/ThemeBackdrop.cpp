/*
 * Mirrors the sprite of the ThemeSprite object onto this object's Image and keeps the world
 * renderer off, so the theme is not drawn twice. The name search repeats only when the remembered
 * id finds nothing.
 */
#include "play/ThemeBackdrop.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"

void ThemeBackdrop::Update() {
    GameObject* theme = source_ ? Engine::Current().world().ById(source_) : nullptr;
    if (!theme) {
        theme = Object::Find("ThemeSprite");
        if (!theme) return;
        source_ = theme->id();
    }
    auto* world = theme->GetComponent<SpriteRenderer>();
    auto* image = GetComponent<Image>();
    if (!world || !image) return;
    if (world->enabled()) world->SetEnabled(false);
    // The Image is touched only when the theme's sprite changes.
    if (world->sprite() == shown_) return;
    shown_ = world->sprite();
    image->SetSprite(shown_);
}
