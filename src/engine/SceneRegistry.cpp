/*
 * Maps component names to the specs that say how to add, find and fill a component. Access goes
 * through one accessor that registers the built-in components on first use, so their names are
 * taken before any other. Add hands out a shared spec, which the caller goes on filling with
 * fields after it is in the map.
 */
#include "engine/SceneRegistry.h"

#include <map>

#include "engine/Log.h"

void RegisterBuiltinSceneComponents();  // SceneFileBuiltins.cpp

namespace {
struct Registry {
    std::map<std::string, std::shared_ptr<ComponentSpec>, std::less<>> specs;
    std::vector<std::string> builtins;
    bool builtinsDone = false;
    bool inBuiltins = false;
};

// The engine's own components are registered before any game component.
Registry& R() {
    static Registry registry;
    // An Add made while the built-ins register comes back here; inBuiltins stops that inner call
    // from starting the registration again.
    if (!registry.builtinsDone && !registry.inBuiltins) {
        registry.inBuiltins = true;
        RegisterBuiltinSceneComponents();
        registry.inBuiltins = false;
        registry.builtinsDone = true;
    }
    return registry;
}
std::map<std::string, std::shared_ptr<ComponentSpec>, std::less<>>& Specs() { return R().specs; }
}  // namespace

const FieldSpec* ComponentSpec::FindField(std::string_view field) const {
    for (const FieldSpec& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// Replaces in place, so a field declared again keeps its position in the order of application; its
// old range goes with the old entry.
void ComponentSpec::Put(FieldSpec field) {
    for (FieldSpec& f : fields)
        if (f.name == field.name) {
            f = std::move(field);
            return;
        }
    fields.push_back(std::move(field));
}

void ComponentSpec::Bound(std::string_view field, FieldRange range) {
    for (FieldSpec& f : fields)
        if (f.name == field) f.range = range;
}

std::shared_ptr<ComponentSpec> SceneRegistry::Add(
    std::string name, std::type_index type, std::function<Component&(GameObject&)> add,
    std::function<Component*(const GameObject&)> find) {
    auto& specs = Specs();
    if (auto it = specs.find(name); it != specs.end()) {
        // The same type gets its existing spec back, and the new add and find functions are
        // dropped.
        if (it->second->type == type) return it->second;
        // The first registration stays; fields declared for the intruder go nowhere.
        Debug::LogError("scene component \"" + name + "\" is already registered for another type");
        return std::make_shared<ComponentSpec>();
    }
    auto spec = std::make_shared<ComponentSpec>();
    spec->name = name;
    spec->type = type;
    spec->add = std::move(add);
    spec->find = std::move(find);
    // Has to come before the emplace below, which moves name away.
    if (R().inBuiltins) R().builtins.push_back(name);
    specs.emplace(std::move(name), spec);
    return spec;
}

const ComponentSpec* SceneRegistry::Find(std::string_view name) {
    auto it = Specs().find(name);
    return it == Specs().end() ? nullptr : it->second.get();
}

std::vector<std::string> SceneRegistry::BuiltinNames() { return R().builtins; }

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, spec] : Specs()) names.push_back(name);
    return names;
}
