/*
 * Switches components on and off and ties routines to their owner's life. SetEnabled pairs
 * OnEnable with OnDisable through onEnableDone_, while routines go to the engine's scheduler under
 * the component's address.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

Component::~Component() {
    // Stops the routines by owner, so none resumes on a destroyed component.
    if (Engine::HasCurrent()) Engine::Current().routines().StopOwner(this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    RenderState::MarkDirty();
    World* world = owner_ ? owner_->world() : nullptr;
    // The new setting is already stored; only the hooks are skipped.
    if (!world || world->loading() || !owner_->activeInHierarchy() || destroyPending_) return;
    if (enabled && awoken_ && !onEnableDone_) {
        // Set before the hook runs, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableDone_ = true;
        OnEnable();
    } else if (!enabled && onEnableDone_) {
        onEnableDone_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    if (!Engine::HasCurrent()) {
        Debug::LogError("a routine was started with no engine running");
        return;
    }
    Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (Engine::HasCurrent()) Engine::Current().routines().StopOwner(this);
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to read its type and message; both handlers swallow it, so a failing
        // routine ends without an exception reaching the frame loop.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("a routine failed");
    }
}
