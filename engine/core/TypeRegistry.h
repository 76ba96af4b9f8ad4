/*
 * Builds runtime tables that let scene data and scripts create components, set and print their
 * fields and call their methods by name. GW_COMPONENT passes a build function to
 * TypeRegistry::Register during static initialisation, and the callback made there fills a
 * TypeInfo through TypeBuilder. The builder wraps member pointers in closures, which leave the
 * conversion to the FieldCodec of the member's C++ type. FromJson reports bad data by throwing
 * DataError, while FromText returns false and fills in an error string. Reference codecs add
 * Target and Remap, which the builder detects with concepts to expose referenced objects and
 * redirect references in copies.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeLookup.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace gw {

class GameObject;
class Transform;
struct TypeInfo;

// Bad data found while reading a field; `where` is a JSON path below the field, if any.
struct DataError {
    std::string reason;
    // Empty when the value itself is at fault; a slash and a key, such as /component, when one of
    // its members is.
    std::string where;
};

// Helpers the codecs need from the object model (defined with it, so this header stays light).
Component* FindComponentOfType(const GameObject* object, const TypeInfo& type);
Transform* TransformOf(GameObject* object);
GameObject* ObjectOf(const Component* component);
int ComponentIndexOf(const Component* component);
Component* ComponentAt(const GameObject* object, int index);
std::string ObjectPath(const GameObject* object);
std::string FormatFloat(float value);

// ---------------------------------------------------------------------------------------------
// Field codecs: how one C++ field type is read from scene data, set and printed by scripts.

namespace detail {
std::optional<long long> ParseInteger(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
} // namespace detail

template <> struct FieldCodec<bool> {
    static void FromJson(const nlohmann::json& j, bool& out, const IdLookup&);
    static bool FromText(std::string_view text, bool& out, const TextLookup&, std::string& error);
    static std::string ToText(bool v) { return v ? "true" : "false"; }
};
template <> struct FieldCodec<int> {
    static void FromJson(const nlohmann::json& j, int& out, const IdLookup&);
    static bool FromText(std::string_view text, int& out, const TextLookup&, std::string& error);
    static std::string ToText(int v) { return std::to_string(v); }
};
template <> struct FieldCodec<float> {
    static void FromJson(const nlohmann::json& j, float& out, const IdLookup&);
    static bool FromText(std::string_view text, float& out, const TextLookup&, std::string& error);
    static std::string ToText(float v) { return FormatFloat(v); }
};
template <> struct FieldCodec<std::string> {
    static void FromJson(const nlohmann::json& j, std::string& out, const IdLookup&);
    // Any text is accepted unchanged, so this cannot fail and the error parameter stays unnamed.
    static bool FromText(std::string_view text, std::string& out, const TextLookup&, std::string&) {
        out = std::string(text);
        return true;
    }
    static std::string ToText(const std::string& v) { return v; }
};
template <> struct FieldCodec<Vector3> {
    static void FromJson(const nlohmann::json& j, Vector3& out, const IdLookup&);
    static bool FromText(std::string_view text, Vector3& out, const TextLookup&, std::string& error);
    static std::string ToText(Vector3 v);
};
template <> struct FieldCodec<Vector2> {
    static void FromJson(const nlohmann::json& j, Vector2& out, const IdLookup&);
    static bool FromText(std::string_view text, Vector2& out, const TextLookup&, std::string& error);
    static std::string ToText(Vector2 v);
};
template <> struct FieldCodec<Color> {
    static void FromJson(const nlohmann::json& j, Color& out, const IdLookup&);
    static bool FromText(std::string_view text, Color& out, const TextLookup&, std::string& error);
    static std::string ToText(Color v);
};
// Rotations are written as Euler angles in degrees.
template <> struct FieldCodec<Quaternion> {
    static void FromJson(const nlohmann::json& j, Quaternion& out, const IdLookup&);
    static bool FromText(std::string_view text, Quaternion& out, const TextLookup&, std::string& error);
    static std::string ToText(Quaternion v);
};

// Enums travel as their numbers, not their names: an enumerator with value 2 is read from 2 and
// printed as "2". The conversion goes through int, and the number is not matched against the
// declared enumerators.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void FromJson(const nlohmann::json& j, E& out, const IdLookup& ids) {
        int v = 0;
        FieldCodec<int>::FromJson(j, v, ids);
        out = static_cast<E>(v);
    }
    static bool FromText(std::string_view text, E& out, const TextLookup& refs, std::string& error) {
        int v = 0;
        // The text is parsed into a local first, so out keeps its old value when parsing fails.
        if (!FieldCodec<int>::FromText(text, v, refs, error)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static std::string ToText(E v) { return std::to_string(static_cast<int>(v)); }
};

// Reference fields: scene data holds an object id (or {"id": N, "component": "Type"}), scripts a
// reference text. The referenced kind is given by T: an object, its transform, or a component.
namespace detail {
// A null result without an exception is a legitimate empty reference. componentName stays empty
// unless the data names a component.
GameObject* ReadReferenceJson(const nlohmann::json& j, const IdLookup& ids, std::string* componentName);
// ok tells a failed lookup apart from a text that validly means no object, since both can return
// null.
GameObject* ReadReferenceText(std::string_view text, const TextLookup& refs, std::string& error, bool& ok);
// The registered type of that name, or null (TypeRegistry::Find, for the codecs declared before it).
const TypeInfo* FindType(std::string_view name);
// Calls `each` for every element of a JSON array, adding the element's index to any error.
void ForEachElement(const nlohmann::json& j, const std::function<void(size_t, const nlohmann::json&)>& each);
} // namespace detail

// The readers first find a GameObject and then let Pick narrow it to the kind T asks for; printing
// goes the other way, from the held pointer back to its object.
template <class T> struct FieldCodec<Ref<T>> {
    // Chooses what the field stores for a found object. A null object gives null, so callers must
    // check the object as well as the result to tell an empty reference from a missing component.
    static T* Pick(GameObject* object, const std::string& componentName) {
        if (!object) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return TransformOf(object);
        } else {
            // Scene data may name the component; a name the registry does not know is bad data.
            const TypeInfo* type =
                componentName.empty() ? &TypeRegistryGet<T>() : detail::FindType(componentName);
            if (!type) throw DataError{"unknown component type \"" + componentName + "\"", "/component"};
            // The named type need not be related to T. If a field of type Ref<Digger> names some
            // unrelated component, that component may well be found, but the cast yields null and
            // FromJson reports it as an error.
            return dynamic_cast<T*>(FindComponentOfType(object, *type));
        }
    }
    // Wraps TypeRegistry::Get; the body comes after TypeBuilder, further down.
    template <class U> static const TypeInfo& TypeRegistryGet();

    static void FromJson(const nlohmann::json& j, Ref<T>& out, const IdLookup& ids) {
        std::string componentName;
        GameObject* object = detail::ReadReferenceJson(j, ids, &componentName);
        T* picked = Pick(object, componentName);
        // An empty reference passes; only an object that lacks the wanted component is bad data.
        // The throw comes before the assignment, so out is left as it was.
        if (object && !picked)
            throw DataError{"the referenced object has no component of the field's type", ""};
        out = picked;
    }
    static bool FromText(std::string_view text, Ref<T>& out, const TextLookup& refs, std::string& error) {
        bool ok = true;
        GameObject* object = detail::ReadReferenceText(text, refs, error, ok);
        if (!ok) return false;
        // Script text has no way to name a component type, so the empty name makes Pick search by
        // T itself.
        T* picked = Pick(object, {});
        if (object && !picked) {
            error = "the object has no component of the field's type";
            return false;
        }
        out = picked;
        return true;
    }
    static std::string ToText(const Ref<T>& v) {
        // Only the path of the owning object is printed. For a component reference the text
        // therefore does not say which component is meant.
        if constexpr (std::is_same_v<T, GameObject>)
            return ObjectPath(v.get());
        else
            return ObjectPath(v ? ObjectOf(v.get()) : nullptr);
    }
    // The object behind the reference: the object itself, or the owner of the referenced transform
    // or component. Having this function is what makes TypeBuilder treat a field as a reference.
    static GameObject* Target(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>)
            return v.get();
        else
            return v ? ObjectOf(v.get()) : nullptr;
    }
    // Copies of objects point at the copies of what they referenced, when that was copied too.
    static void Remap(Ref<T>& v, const ObjectMap& map) {
        GameObject* original = Target(v);
        if (!original) return;
        auto it = map.find(original);
        // The target lies outside the copied tree, so the copy goes on sharing it with the
        // original.
        if (it == map.end()) return;
        if constexpr (std::is_same_v<T, GameObject>)
            v = it->second;
        else if constexpr (std::is_same_v<T, Transform>)
            v = TransformOf(it->second);
        else
            v = dynamic_cast<T*>(ComponentAt(it->second, ComponentIndexOf(v.get())));
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void FromJson(const nlohmann::json& j, std::vector<T>& out, const IdLookup& ids) {
        // Elements are collected in a local vector, so an error in the middle of the array leaves
        // the field with its old contents.
        std::vector<T> items;
        detail::ForEachElement(j, [&](size_t, const nlohmann::json& element) {
            // The element is default-constructed in place and then read into, so T needs a default
            // constructor.
            items.emplace_back();
            FieldCodec<T>::FromJson(element, items.back(), ids);
        });
        out = std::move(items);
    }
    static bool FromText(std::string_view, std::vector<T>&, const TextLookup&, std::string& error) {
        error = "arrays cannot be set from a script";
        return false;
    }
    // Prints the elements in order between brackets: a vector of 1, 2 and 3 becomes "[1, 2, 3]".
    // Strings are not quoted, so a comma inside an element looks like a separator.
    static std::string ToText(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ", ";
            s += FieldCodec<T>::ToText(v[i]);
        }
        return s + "]";
    }
};

template <> struct FieldCodec<Event> {
    static void FromJson(const nlohmann::json& j, Event& out, const IdLookup& ids);
    static bool FromText(std::string_view, Event&, const TextLookup&, std::string& error) {
        error = "events cannot be set from a script";
        return false;
    }
    static std::string ToText(const Event& v);
    // There is a Remap but no Target, so an event field is redirected when its object is copied
    // although FieldInfo does not mark it as a reference.
    static void Remap(Event& v, const ObjectMap& map);
};

// Satisfied when the codec of T has a static Target callable on a const T. This lets TypeBuilder
// find reference types without listing them.
template <class T>
concept HasTarget = requires(const T& v) {
    FieldCodec<T>::Target(v);
};
// Tested apart from HasTarget, because a codec such as the one for Event can have Remap alone.
template <class T>
concept HasRemap = requires(T& v, const ObjectMap& m) {
    FieldCodec<T>::Remap(v, m);
};

// ---------------------------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    // Set together with target: when this is false, target is an empty function and must not be
    // called.
    bool isReference = false;
    // This and the other closures cast the Component to the type whose builder made them, without
    // a check. Passing a component that is not of that type or derived from it is undefined
    // behaviour.
    std::function<void(Component&, const nlohmann::json&, const IdLookup&)> fromJson;
    std::function<bool(Component&, std::string_view, const TextLookup&, std::string&)> fromText;
    std::function<std::string(const Component&)> toText;
    // For reference fields (and arrays of them): the object at `index` (0 for a single one).
    std::function<GameObject*(const Component&, int index)> target;
    // Empty for fields that hold nothing to redirect, so test it before calling, as
    // World::Instantiate does.
    std::function<void(Component&, const ObjectMap&)> remap;
};

struct OperationInfo {
    std::string name;
    // The number of parameters the method takes; call refuses any other number of arguments.
    size_t arity = 0;
    // Arguments arrive as text (scripts, scene events); a bad argument returns false with a reason.
    std::function<bool(Component&, std::span<const std::string>, std::string&)> call;
};

struct TypeInfo {
    std::string name;
    // Points at the registry's own TypeInfo for the base, which must stay at the same address as
    // long as this one is in use.
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;                // null for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone; // null when not copyable
    std::uint32_t hooks = 0;
    // Inherited fields come first, as TypeBuilder::base puts them at the front; operations follow
    // the same order.
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    // An overloaded operation is chosen by its number of arguments (scripts, scene events).
    const OperationInfo* FindOperation(std::string_view operation, size_t arity) const;
    bool IsA(const TypeInfo& other) const;
};

// Needs no Component argument, unlike FieldInfo, because the closures already hold the address of
// the one variable they serve.
struct StaticFieldInfo {
    std::string name;
    std::function<bool(std::string_view, std::string&)> fromText;
    std::function<std::string()> toText;
};

struct HolderInfo {
    std::string name;
    std::vector<StaticFieldInfo> fields;
    const StaticFieldInfo* FindField(std::string_view field) const;
};

template <class T> class TypeBuilder;

// Fills a HolderInfo with accessors for static variables. The closures keep the raw pointer given
// to field, so the variable must live as long as the registry entry.
class HolderBuilder {
  public:
    explicit HolderBuilder(HolderInfo& info) : info_(info) {}
    template <class F> HolderBuilder& field(const char* name, F* variable) {
        info_.fields.push_back(StaticFieldInfo{name,
                                               [variable](std::string_view text, std::string& error) {
                                                   // Text is parsed with an empty TextLookup, so there
                                                   // is no lookup context here for resolving reference
                                                   // texts.
                                                   return FieldCodec<F>::FromText(text, *variable,
                                                                                  TextLookup{}, error);
                                               },
                                               [variable] { return FieldCodec<F>::ToText(*variable); }});
        return *this;
    }

  private:
    HolderInfo& info_;
};

// Fills one TypeInfo from member pointers of T. The builder holds just a reference to it, and the
// closures capture member pointers by value, so they stay valid after the builder is gone.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations of a registered base type.
    template <class B> TypeBuilder& base() {
        // B's tables are copied as they stand at this moment, so B must be registered and its
        // entry filled by Get before the copy.
        const TypeInfo& b = TypeRegistry::Get<B>();
        info_.base = &b;
        // Inserting at the front keeps base fields ahead whether base() is called before or after
        // field(): base fields a and b with an own field c give a, b, c. The copied closures cast
        // to B, which is valid for a T because T derives from it.
        info_.fields.insert(info_.fields.begin(), b.fields.begin(), b.fields.end());
        info_.operations.insert(info_.operations.begin(), b.operations.begin(), b.operations.end());
        return *this;
    }

    // Adds the accessors for one data member. Its type F is deduced from the member pointer and
    // selects the codec at compile time, so a type without a FieldCodec fails to build.
    template <class M> TypeBuilder& field(const char* name, M member) {
        using F = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
        FieldInfo f;
        f.name = name;
        f.fromJson = [member](Component& c, const nlohmann::json& j, const IdLookup& ids) {
            FieldCodec<F>::FromJson(j, static_cast<T&>(c).*member, ids);
        };
        f.fromText = [member](Component& c, std::string_view text, const TextLookup& refs,
                              std::string& error) {
            return FieldCodec<F>::FromText(text, static_cast<T&>(c).*member, refs, error);
        };
        f.toText = [member](const Component& c) {
            return FieldCodec<F>::ToText(static_cast<const T&>(c).*member);
        };
        if constexpr (HasTarget<F>) {
            f.isReference = true;
            f.target = [member](const Component& c, int index) -> GameObject* {
                // A single reference answers at index 0; other indices give null.
                return index == 0 ? FieldCodec<F>::Target(static_cast<const T&>(c).*member) : nullptr;
            };
        } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
            // Containers are recognised by their value_type. std::string has one too, so it is
            // ruled out beforehand.
            if constexpr (HasTarget<typename F::value_type>) {
                f.isReference = true;
                f.target = [member](const Component& c, int index) -> GameObject* {
                    const auto& items = static_cast<const T&>(c).*member;
                    // Null can mean either an index past the end or an element that refers to
                    // nothing; the caller cannot tell these apart from the result.
                    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
                    return FieldCodec<typename F::value_type>::Target(items[static_cast<size_t>(index)]);
                };
            }
        }
        // Chosen independently of target above, so that types with Remap alone are still
        // redirected in copies.
        if constexpr (HasRemap<F>) {
            f.remap = [member](Component& c, const ObjectMap& map) {
                FieldCodec<F>::Remap(static_cast<T&>(c).*member, map);
            };
        } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
            if constexpr (HasRemap<typename F::value_type>) {
                f.remap = [member](Component& c, const ObjectMap& map) {
                    for (auto& item : static_cast<T&>(c).*member)
                        FieldCodec<typename F::value_type>::Remap(item, map);
                };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Wraps a member function so it can be called with text arguments. The parameter pack gives
    // both the arity and the codecs; const member functions do not match this signature.
    template <class R, class C, class... A> TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
        OperationInfo o;
        o.name = name;
        o.arity = sizeof...(A);
        o.call = [fn](Component& c, std::span<const std::string> args, std::string& error) {
            // This must come before ParseArgs, which indexes args once per parameter without a
            // bounds check.
            if (args.size() != sizeof...(A)) {
                error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                        std::to_string(args.size());
                return false;
            }
            // References and const are stripped so the tuple owns the parsed values. Each
            // parameter type needs a default constructor and a FieldCodec.
            std::tuple<std::remove_cvref_t<A>...> values;
            bool ok = ParseArgs(values, args, error, std::index_sequence_for<A...>{});
            if (!ok) return false;
            // The values are passed as lvalues, so a parameter may be a value or a reference but
            // not an rvalue reference. Whatever the method returns is dropped.
            std::apply([&](auto&... v) { (static_cast<T&>(c).*fn)(v...); }, values);
            return true;
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }

  private:
    template <class Tuple, size_t... I>
    static bool ParseArgs([[maybe_unused]] Tuple& values, [[maybe_unused]] std::span<const std::string> args,
                          [[maybe_unused]] std::string& error, std::index_sequence<I...>) {
        // The fold runs left to right and stops at the first bad argument, so error describes that
        // one. For an int and a float given "3" and "x", 3 is stored, the second parse fails and
        // the method is not called. With no parameters the fold is true, so such operations
        // succeed.
        return (FieldCodec<std::tuple_element_t<I, Tuple>>::FromText(args[I], std::get<I>(values),
                                                                     TextLookup{}, error) &&
                ...);
    }
    TypeInfo& info_;
};

template <class T> template <class U> const TypeInfo& FieldCodec<Ref<T>>::TypeRegistryGet() {
    return TypeRegistry::Get<U>();
}

// Adds an entry whose callback fills the TypeInfo: first creation, copying and hooks, then
// whatever the build function declares.
template <class T> bool TypeRegistry::Register(const char* name, void (*build)(TypeBuilder<T>&)) {
    Entry& entry = AddEntry(name, [build](TypeInfo& info) {
        // An abstract type cannot be constructed, so create and clone both stay empty. It can
        // still serve as a base for other types.
        if constexpr (!std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            // Without a copy constructor clone stays empty, and World::CloneTree leaves such
            // components out of the copy.
            if constexpr (std::is_copy_constructible_v<T>)
                info.clone = [](const Component& c) {
                    // The component must be exactly a T; copying a more derived one here would
                    // slice it.
                    return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
                };
        }
        info.hooks = HooksOf<T>();
        TypeBuilder<T> builder(info);
        build(builder);
    });
    // The slot keeps the address of the entry, so the registry must not move entries once they are
    // added.
    Slot<T>::entry = &entry;
    // The value carries no information; it lets the macros call this from the initialiser of a
    // static constant.
    return true;
}

} // namespace gw

// Two levels are needed because ## pastes its operands unexpanded; the outer macro expands them
// first. GW_CAT(gw_build_, Digger) gives gw_build_Digger, so the type passed to the registration
// macros must be a plain name without a namespace qualifier.
#define GW_CAT_(a, b) a##b
#define GW_CAT(a, b) GW_CAT_(a, b)

// Registers a component type under its own name:
//   GW_COMPONENT(Digger) { t.field("speed", &Digger::speed).op("Dig", &Digger::Dig); }
#define GW_COMPONENT(Type)                                                                                   \
    static void GW_CAT(gw_build_, Type)(::gw::TypeBuilder<Type> & t);                                        \
    [[maybe_unused]] static const bool GW_CAT(gw_registered_, Type) =                                        \
        ::gw::TypeRegistry::Register<Type>(#Type, &GW_CAT(gw_build_, Type));                                 \
    static void GW_CAT(gw_build_, Type)([[maybe_unused]] ::gw::TypeBuilder<Type> & t)

// Registers the static fields of a process-wide holder class:
//   GW_STATIC_HOLDER(GlobalScripts) { h.field("CurrLevelIndex", &GlobalScripts::CurrLevelIndex); }
#define GW_STATIC_HOLDER(Type)                                                                               \
    static void GW_CAT(gw_holder_, Type)(::gw::HolderBuilder & h);                                           \
    [[maybe_unused]] static const bool GW_CAT(gw_holder_registered_, Type) =                                 \
        ::gw::TypeRegistry::RegisterHolder(#Type, &GW_CAT(gw_holder_, Type));                                \
    static void GW_CAT(gw_holder_, Type)([[maybe_unused]] ::gw::HolderBuilder & h)
