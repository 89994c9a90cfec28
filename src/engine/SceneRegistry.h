#pragma once
// The component types that scene and template files may name, with the fields a file may set.
//
//   SceneRegistry::Register<UIManager>("UIManager");
//   SceneRegistry::Register<ModelPanel>("ModelPanel")
//       .Field("passColor", &ModelPanel::passColor)
//       .Field("passSprite", &ModelPanel::passSprite);
//
// Registering a name again for the same type keeps one entry (fields given again replace theirs),
// so scenes that share a component may each register it.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

enum class FieldKind {
    integer,
    number,
    boolean,
    text,
    color,
    vector2,
    vector3,
    sprite,
    texture,
    clip,
    material,
    templateObject,
    choice,   // an enum, written as its value name
    numbers4  // four numbers, e.g. padding [left, right, top, bottom]
};

using Numbers4 = std::array<float, 4>;
// A field value read from a file; a choice arrives as the int of its enum value.
using FieldValue =
    std::variant<int, float, bool, std::string, Color, Vector2, Vector3, const Sprite*,
                 const Texture*, const AudioClip*, const Material*, GameObject*, Numbers4>;

enum class Parity { any, even };

// The values a file may give a whole-number or number field, both ends included. The game relies
// on them (a board's size, a camera's scale): a value outside is an error of the file.
struct FieldRange {
    double least = 0;
    double most = 0;
    Parity parity = Parity::any;
};

struct FieldSpec {
    std::string name;
    FieldKind kind = FieldKind::number;
    std::vector<std::pair<std::string, int>> choices;  // value names of a choice
    std::optional<FieldRange> range;
    std::function<void(Component&, const FieldValue&)> set;
};

struct ComponentSpec {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(GameObject&)> add;
    std::function<Component*(const GameObject&)> find;  // the object's component of this type
    std::vector<FieldSpec> fields;                      // applied in this order
    const FieldSpec* FindField(std::string_view field) const;
    void Put(FieldSpec field);
    void Bound(std::string_view field, FieldRange range);
};

namespace scene_registry_detail {
template <class V>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, int>)
        return FieldKind::integer;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::number;
    else if constexpr (std::is_same_v<V, bool>)
        return FieldKind::boolean;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::text;
    else if constexpr (std::is_same_v<V, Color>)
        return FieldKind::color;
    else if constexpr (std::is_same_v<V, Vector2>)
        return FieldKind::vector2;
    else if constexpr (std::is_same_v<V, Vector3>)
        return FieldKind::vector3;
    else if constexpr (std::is_same_v<V, const Sprite*>)
        return FieldKind::sprite;
    else if constexpr (std::is_same_v<V, const Texture*>)
        return FieldKind::texture;
    else if constexpr (std::is_same_v<V, const AudioClip*>)
        return FieldKind::clip;
    else if constexpr (std::is_same_v<V, const Material*>)
        return FieldKind::material;
    else if constexpr (std::is_same_v<V, GameObject*>)
        return FieldKind::templateObject;
    else if constexpr (std::is_same_v<V, Numbers4>)
        return FieldKind::numbers4;
    else
        static_assert(sizeof(V) == 0, "field type not supported in scene files");
}
}  // namespace scene_registry_detail

template <class T>
class ComponentRegistration {
  public:
    explicit ComponentRegistration(std::shared_ptr<ComponentSpec> spec) : spec_(std::move(spec)) {}

    // A public member of one of the supported types.
    template <class V>
    ComponentRegistration& Field(std::string name, V T::*member) {
        return Setter<V>(std::move(name), [member](T& c, V v) { c.*member = std::move(v); });
    }
    // A field set through a function, for members behind a setter.
    template <class V, class F>
    ComponentRegistration& Setter(std::string name, F set) {
        FieldSpec f;
        f.name = std::move(name);
        f.kind = scene_registry_detail::KindOf<V>();
        f.set = [set](Component& c, const FieldValue& v) {
            set(static_cast<T&>(c), std::get<V>(v));
        };
        last_ = f.name;
        spec_->Put(std::move(f));
        return *this;
    }
    // Bounds the field declared just before: `.Field("RowNum", &ItemManager::RowNum).Range(1, 20)`.
    ComponentRegistration& Range(double least, double most, Parity parity = Parity::any) {
        spec_->Bound(last_, {least, most, parity});
        return *this;
    }
    // An enum member, written in files as one of the given value names.
    template <class E>
    ComponentRegistration& Choice(std::string name, E T::*member,
                                  std::initializer_list<std::pair<const char*, E>> names) {
        static_assert(std::is_enum_v<E>);
        FieldSpec f;
        f.name = std::move(name);
        f.kind = FieldKind::choice;
        for (const auto& [text, value] : names)
            f.choices.emplace_back(text, static_cast<int>(value));
        f.set = [member](Component& c, const FieldValue& v) {
            static_cast<T&>(c).*member = static_cast<E>(std::get<int>(v));
        };
        spec_->Put(std::move(f));
        return *this;
    }

  private:
    std::shared_ptr<ComponentSpec> spec_;
    std::string last_;
};

class SceneRegistry {
  public:
    template <class T>
    static ComponentRegistration<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        auto add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        auto find = [](const GameObject& o) -> Component* {
            for (const auto& c : o.components())
                if (dynamic_cast<T*>(c.get())) return c.get();
            return nullptr;
        };
        return ComponentRegistration<T>(Add(std::move(name), typeid(T), add, find));
    }
    static const ComponentSpec* Find(std::string_view name);
    static std::vector<std::string> Names();         // every registered name, sorted
    static std::vector<std::string> BuiltinNames();  // the engine's own components

  private:
    static std::shared_ptr<ComponentSpec> Add(std::string name, std::type_index type,
                                              std::function<Component&(GameObject&)> add,
                                              std::function<Component*(const GameObject&)> find);
};
