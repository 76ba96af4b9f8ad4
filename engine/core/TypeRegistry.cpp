/*
 * Keeps the tables of component types and holders by name, and converts field values between JSON,
 * text and C++ values. A component type's information is built on its first lookup, a holder's at
 * registration. The JSON readers report bad data by throwing DataError, whose path is extended as
 * it passes outward, while the text readers return false and put the reason in `error`. Event
 * calls are checked against the registry when read from JSON, then looked up by name again each
 * time they are invoked.
 */
#include "engine/core/TypeRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace gw {
using nlohmann::json;

// Holds the pending build function until the first lookup consumes it. The TypeInfo is allocated
// at registration, so its address is already fixed before its contents are filled in, and base
// pointers and IsA can depend on it.
struct TypeRegistry::Entry {
    std::function<void(TypeInfo&)> build;
    std::unique_ptr<TypeInfo> info;
    bool building = false;
};

namespace {
// The transparent std::less<> lets both maps be searched with a string_view without making a
// std::string. Map nodes do not move when others are added, so a HolderInfo pointer handed out
// earlier survives later registrations.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeRegistry::Entry>, std::less<>> types;
    std::map<std::string, HolderInfo, std::less<>> holders;
};
Registry& registry() {
    // Constructed on the first call, so a registration that runs during static initialization
    // finds the maps ready whatever the order of the source files.
    static Registry r;
    return r;
}

// Splits at spaces and commas, and a run of separators makes no empty word: "1, 2,,3" gives "1",
// "2" and "3". The words are views into `text`, which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ','))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != ',')
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// N comes from the caller's array, so the word count must match it exactly. A bad word stops the
// loop with earlier elements already written, which is why the codecs parse into a local array and
// assign their output only on success.
template <size_t N> bool ParseFloats(std::string_view text, float (&out)[N], std::string& error) {
    const auto words = SplitWords(text);
    if (words.size() != N) {
        error = "expected " + std::to_string(N) + " numbers";
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        auto v = detail::ParseFloat(words[i]);
        if (!v) {
            error = "not a number: " + std::string(words[i]);
            return false;
        }
        out[i] = *v;
    }
    return true;
}

template <size_t N> void ReadFloats(const json& j, float (&out)[N]) {
    if (!j.is_array() || j.size() != N)
        throw DataError{"expected an array of " + std::to_string(N) + " numbers", ""};
    for (size_t i = 0; i < N; ++i) {
        // The index goes into the error path, so a string in the second place is reported at "/1".
        if (!j[i].is_number()) throw DataError{"expected a number", "/" + std::to_string(i)};
        out[i] = j[i].get<float>();
        // A valid JSON number can exceed the range of a float, such as 1e300, and would otherwise
        // enter the game as infinity.
        if (!std::isfinite(out[i]))
            throw DataError{"the number does not fit a float", "/" + std::to_string(i)};
    }
}
} // namespace

// --- helpers for the codecs ------------------------------------------------------------------

Component* FindComponentOfType(const GameObject* object, const TypeInfo& type) {
    if (!object) return nullptr;
    // Returns the first match in component order. Components that are no longer alive are skipped,
    // and IsA lets a derived component answer for its base type.
    for (const auto& c : object->components())
        if (c->alive() && c->type().IsA(type)) return c.get();
    return nullptr;
}
Transform* TransformOf(GameObject* object) {
    return object ? object->transform() : nullptr;
}
GameObject* ObjectOf(const Component* component) {
    return component ? component->gameObject() : nullptr;
}
// The inverse of ComponentAt. Neither checks alive(), so an index counts every entry in the
// object's list; -1 means null, no object, or not in the list.
int ComponentIndexOf(const Component* component) {
    if (!component || !component->gameObject()) return -1;
    const auto& all = component->gameObject()->components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == component) return static_cast<int>(i);
    return -1;
}
Component* ComponentAt(const GameObject* object, int index) {
    if (!object || index < 0 || static_cast<size_t>(index) >= object->components().size()) return nullptr;
    return object->components()[static_cast<size_t>(index)].get();
}

// Walks from the object up to its root, putting each parent's name in front, as in
// "Level/Door/Handle". A null or destroyed object gives "null", the word ReadReferenceText accepts
// for no object.
std::string ObjectPath(const GameObject* object) {
    if (!object || object->destroyed()) return "null";
    std::string path = object->name;
    for (Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

std::string FormatFloat(float value) {
    if (value == 0.0f) return "0"; // keeps -0 from printing as "-0"
    char buffer[32];
    // %g keeps six significant digits: 0.1f prints as "0.1" without its binary tail, but 1234567
    // prints as "1.23457e+06", so the text does not always read back to the same value.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

namespace detail {
std::optional<long long> ParseInteger(std::string_view text) {
    long long v = 0;
    // from_chars takes a leading minus but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed: "12px" parses 12 but stops early and is refused. A value
    // too large for long long is reported through ec.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}
std::optional<float> ParseFloat(std::string_view text) {
    float v = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", which the finite check turns away.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}
std::optional<bool> ParseBool(std::string_view text) {
    // The match is exact and case-sensitive, so "True" is not a boolean.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// Accepts null, a bare id such as 7, or an object such as {"id": 7, "component": "Door"}. The
// component name is only passed back through `componentName`, if given; finding that component is
// left to the caller. Null is a valid empty reference, while an id that finds no object is an
// error.
GameObject* ReadReferenceJson(const json& j, const IdLookup& ids, std::string* componentName) {
    if (j.is_null()) return nullptr;
    const json* id = &j;
    if (j.is_object()) {
        if (!j.contains("id")) throw DataError{"a reference needs an \"id\"", ""};
        id = &j["id"];
        if (j.contains("component")) {
            if (!j["component"].is_string())
                throw DataError{"\"component\" must be a type name", "/component"};
            if (componentName) *componentName = j["component"].get<std::string>();
        }
    }
    // An unsigned value above INT64_MAX would turn negative in the conversion to long long and
    // could be taken for another id.
    if (!id->is_number_integer() || (id->is_number_unsigned() && id->get<unsigned long long>() > INT64_MAX))
        throw DataError{"a reference is an object id (an integer) or null", ""};
    GameObject* object = ids ? ids(id->get<long long>()) : nullptr;
    if (!object) throw DataError{"unknown object id " + std::to_string(id->get<long long>()), ""};
    return object;
}

GameObject* ReadReferenceText(std::string_view text, const TextLookup& refs, std::string& error, bool& ok) {
    // A null result is ambiguous: "null" is a valid reference to nothing, a failed lookup is not.
    // Callers must read `ok` to tell them apart.
    ok = true;
    if (text == "null") return nullptr;
    GameObject* object = refs ? refs(text, error) : nullptr;
    if (!object) {
        ok = false;
        // Keeps the more exact reason if the lookup gave one.
        if (error.empty()) error = "no object found for " + std::string(text);
    }
    return object;
}

const TypeInfo* FindType(std::string_view name) {
    return TypeRegistry::Find(name);
}

void ForEachElement(const json& j, const std::function<void(size_t, const json&)>& each) {
    if (!j.is_array()) throw DataError{"expected an array", ""};
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            each(i, j[i]);
        } catch (DataError& e) {
            // Each level puts its own index in front, so a failure at "/1" inside element 2
            // becomes "/2/1". Catching by reference and using a bare throw passes on the same,
            // changed exception.
            e.where = "/" + std::to_string(i) + e.where;
            throw;
        }
    }
}
} // namespace detail

// --- codecs -----------------------------------------------------------------------------------

void FieldCodec<bool>::FromJson(const json& j, bool& out, const IdLookup&) {
    if (!j.is_boolean()) throw DataError{"expected true or false", ""};
    out = j.get<bool>();
}
bool FieldCodec<bool>::FromText(std::string_view text, bool& out, const TextLookup&, std::string& error) {
    auto v = detail::ParseBool(text);
    if (!v) error = "expected true or false: " + std::string(text);
    // A failed parse leaves `out` at its previous value.
    if (v) out = *v;
    return v.has_value();
}

void FieldCodec<int>::FromJson(const json& j, int& out, const IdLookup&) {
    // A number beyond 32 bits is refused rather than cut down to its low bits.
    if (!j.is_number_integer() ||
        (j.is_number_unsigned() ? j.get<unsigned long long>() > INT32_MAX
                                : j.get<long long>() < INT32_MIN || j.get<long long>() > INT32_MAX))
        throw DataError{"expected an integer that fits 32 bits", ""};
    out = j.get<int>();
}
bool FieldCodec<int>::FromText(std::string_view text, int& out, const TextLookup&, std::string& error) {
    auto v = detail::ParseInteger(text);
    // ParseInteger works in 64 bits, so 3000000000 parses there and has to be refused here before
    // the cast.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
        error = "expected an integer: " + std::string(text);
        return false;
    }
    out = static_cast<int>(*v);
    return true;
}

void FieldCodec<float>::FromJson(const json& j, float& out, const IdLookup&) {
    if (!j.is_number()) throw DataError{"expected a number", ""};
    out = j.get<float>();
    if (!std::isfinite(out)) throw DataError{"the number does not fit a float", ""};
}
bool FieldCodec<float>::FromText(std::string_view text, float& out, const TextLookup&, std::string& error) {
    auto v = detail::ParseFloat(text);
    if (!v) error = "expected a number: " + std::string(text);
    if (v) out = *v;
    return v.has_value();
}

void FieldCodec<std::string>::FromJson(const json& j, std::string& out, const IdLookup&) {
    if (!j.is_string()) throw DataError{"expected a string", ""};
    out = j.get<std::string>();
}

void FieldCodec<Vector3>::FromJson(const json& j, Vector3& out, const IdLookup&) {
    float v[3];
    ReadFloats(j, v);
    out = {v[0], v[1], v[2]};
}
bool FieldCodec<Vector3>::FromText(std::string_view text, Vector3& out, const TextLookup&,
                                   std::string& error) {
    float v[3];
    if (!ParseFloats(text, v, error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
std::string FieldCodec<Vector3>::ToText(Vector3 v) {
    return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
}

void FieldCodec<Vector2>::FromJson(const json& j, Vector2& out, const IdLookup&) {
    float v[2];
    ReadFloats(j, v);
    out = {v[0], v[1]};
}
bool FieldCodec<Vector2>::FromText(std::string_view text, Vector2& out, const TextLookup&,
                                   std::string& error) {
    float v[2];
    if (!ParseFloats(text, v, error)) return false;
    out = {v[0], v[1]};
    return true;
}
std::string FieldCodec<Vector2>::ToText(Vector2 v) {
    return FormatFloat(v.x) + " " + FormatFloat(v.y);
}

void FieldCodec<Color>::FromJson(const json& j, Color& out, const IdLookup&) {
    // Three numbers mean an opaque color with alpha 1. Other lengths fall through to the
    // four-number reader, whose error then names 4. The text form has no such shortcut and needs
    // all four.
    if (j.is_array() && j.size() == 3) {
        float v[3];
        ReadFloats(j, v);
        out = Color(v[0], v[1], v[2], 1.0f);
        return;
    }
    float v[4];
    ReadFloats(j, v);
    out = Color(v[0], v[1], v[2], v[3]);
}
bool FieldCodec<Color>::FromText(std::string_view text, Color& out, const TextLookup&, std::string& error) {
    float v[4];
    if (!ParseFloats(text, v, error)) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}
std::string FieldCodec<Color>::ToText(Color v) {
    return FormatFloat(v.r) + " " + FormatFloat(v.g) + " " + FormatFloat(v.b) + " " + FormatFloat(v.a);
}

void FieldCodec<Quaternion>::FromJson(const json& j, Quaternion& out, const IdLookup& ids) {
    // Rotations are written in data as three Euler angles, not as four quaternion components, so
    // the Vector3 codec does the reading and its errors apply unchanged.
    Vector3 euler;
    FieldCodec<Vector3>::FromJson(j, euler, ids);
    out = Quaternion::Euler(euler);
}
bool FieldCodec<Quaternion>::FromText(std::string_view text, Quaternion& out, const TextLookup& refs,
                                      std::string& error) {
    Vector3 euler;
    if (!FieldCodec<Vector3>::FromText(text, euler, refs, error)) return false;
    out = Quaternion::Euler(euler);
    return true;
}
std::string FieldCodec<Quaternion>::ToText(Quaternion v) {
    // The angles are worked out from the quaternion, so they may differ from the ones read in
    // while describing the same rotation.
    return FieldCodec<Vector3>::ToText(v.eulerAngles());
}

void FieldCodec<Event>::FromJson(const json& j, Event& out, const IdLookup& ids) {
    // Calls are gathered in a local event and moved out at the end, so an error in a later call
    // leaves `out` untouched.
    Event event;
    detail::ForEachElement(j, [&](size_t, const json& call) {
        if (!call.is_object()) throw DataError{"an event call is an object", ""};
        EventCall c;
        if (!call.contains("target")) throw DataError{"missing \"target\"", ""};
        try {
            c.target = detail::ReadReferenceJson(call["target"], ids, nullptr);
        } catch (DataError& e) {
            // With the index added by ForEachElement, a bad target in the second call is reported
            // at "/1/target".
            e.where = "/target" + e.where;
            throw;
        }
        if (!call.contains("component") || !call["component"].is_string())
            throw DataError{"missing \"component\" (a type name)", ""};
        if (!call.contains("op") || !call["op"].is_string())
            throw DataError{"missing \"op\" (an operation name)", ""};
        c.component = call["component"].get<std::string>();
        c.operation = call["op"].get<std::string>();
        if (call.contains("args")) {
            detail::ForEachElement(call["args"], [&](size_t, const json& a) {
                // Arguments are kept as text, the form operations are called with. A string is
                // taken by value because dump() would keep its quotes; dump() turns 3 into "3" and
                // true into "true".
                if (a.is_string())
                    c.args.push_back(a.get<std::string>());
                else if (a.is_number_integer() || a.is_number_float() || a.is_boolean())
                    c.args.push_back(a.dump());
                else
                    throw DataError{"an argument is a number, a string or a boolean", ""};
            });
        }
        // GameObject is not a component and so has no registry entry; its single supported call is
        // checked by hand. Invoke reads args[0] without a size check and depends on this one.
        if (c.component == "GameObject") {
            if (c.operation != "SetActive" || c.args.size() != 1 || !detail::ParseBool(c.args[0]))
                throw DataError{"GameObject calls are SetActive with one boolean", ""};
        } else {
            const TypeInfo* type = TypeRegistry::Find(c.component);
            if (!type) throw DataError{"unknown component type \"" + c.component + "\"", "/component"};
            const OperationInfo* op = type->FindOperation(c.operation, c.args.size());
            // The second search ignores the argument count. It can only find an operation that the
            // arity check below refuses, so the error can say how many arguments are taken instead
            // of claiming the operation does not exist.
            if (!op) op = type->FindOperation(c.operation);
            if (!op)
                throw DataError{"\"" + c.component + "\" has no operation \"" + c.operation + "\"", "/op"};
            if (op->arity != c.args.size())
                throw DataError{"\"" + c.operation + "\" takes " + std::to_string(op->arity) + " argument(s)",
                                "/args"};
            // A null target fails here too, since FindComponentOfType returns null for it. A
            // GameObject call may keep a null target, which Invoke skips.
            if (!FindComponentOfType(c.target.get(), *type))
                throw DataError{"the target object has no \"" + c.component + "\"", "/target"};
        }
        event.calls.push_back(std::move(c));
    });
    out = std::move(event);
}

// Gives a short form such as "[Level/Door:Mover.Open]", where arguments are left out, so it cannot
// be read back into an event.
std::string FieldCodec<Event>::ToText(const Event& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.calls.size(); ++i) {
        const EventCall& c = v.calls[i];
        if (i) s += ", ";
        s += ObjectPath(c.target.get()) + ":" + c.component + "." + c.operation;
    }
    return s + "]";
}

void FieldCodec<Event>::Remap(Event& v, const ObjectMap& map) {
    // Only the target refers to an object; the component and operation are names and stay valid
    // under any mapping.
    for (EventCall& c : v.calls)
        FieldCodec<Ref<GameObject>>::Remap(c.target, map);
}

// Runs the data-defined calls in order, then the listeners added from code. A call that fails is
// logged and the rest still run.
void Event::Invoke() const {
    for (const EventCall& c : calls) {
        GameObject* target = c.target.get();
        if (!target) continue;
        if (c.component == "GameObject") {
            target->SetActive(detail::ParseBool(c.args[0]).value_or(false));
            continue;
        }
        // Looked up on every invocation because the target may have lost the component since the
        // event was read.
        const TypeInfo* type = TypeRegistry::Find(c.component);
        Component* component = type ? FindComponentOfType(target, *type) : nullptr;
        const OperationInfo* op = type ? type->FindOperation(c.operation, c.args.size()) : nullptr;
        std::string error;
        // The order of the tests matters: op->call dereferences both pointers and is reached only
        // when both were found.
        if (!component || !op || !op->call(*component, c.args, error))
            Debug::Log("Event call " + c.component + "." + c.operation + " failed: " + error);
    }
    for (const auto& listener : listeners_)
        listener();
}

// --- registry ---------------------------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}
const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    // Later registrations (a derived type's) win over inherited ones of the same name.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == operation) return &*it;
    return nullptr;
}
const OperationInfo* TypeInfo::FindOperation(std::string_view operation, size_t arity) const {
    // Searches from the back like the overload above, but also matches the argument count, so
    // operations that share a name can be told apart: a one-argument call passes over a later one
    // that takes none.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == operation && it->arity == arity) return &*it;
    return nullptr;
}
bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, not names, along the base chain. The walk starts at this, so a type is
    // also itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}
const StaticFieldInfo* HolderInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// Only stores the build function and names the type; nothing is built yet. The entry is held by
// unique_ptr, so the returned reference stays good after the pointer moves into the map.
TypeRegistry::Entry& TypeRegistry::AddEntry(const char* name, std::function<void(TypeInfo&)> build) {
    auto entry = std::make_unique<Entry>();
    entry->build = std::move(build);
    entry->info = std::make_unique<TypeInfo>();
    entry->info->name = name;
    Entry& ref = *entry;
    registry().types[name] = std::move(entry);
    return ref;
}

const TypeInfo& TypeRegistry::Build(Entry& entry) {
    // Runs the build function once, on first use. If that function looks up its own type, the
    // nested call finds `building` set and returns the partly filled info instead of recursing
    // without end.
    if (entry.build && !entry.building) {
        entry.building = true;
        // Moved to a local so the entry is already empty during the call, and what the function
        // captured is freed when this block ends.
        auto build = std::move(entry.build);
        entry.build = nullptr;
        build(*entry.info);
        entry.building = false;
    }
    return *entry.info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = registry().types.find(name);
    // Goes through Build, so finding a type by name completes it just as Get does. An unknown name
    // gives null, whereas Get ends the program for an unregistered type.
    return it == registry().types.end() ? nullptr : &Build(*it->second);
}

bool TypeRegistry::RegisterHolder(const char* name, void (*build)(HolderBuilder&)) {
    // operator[] creates the entry or returns the one already there, so a name registered twice
    // hands the builder the same HolderInfo. The builder runs at once, so FindHolder has nothing
    // left to build.
    HolderInfo& info = registry().holders[name];
    info.name = name;
    HolderBuilder builder(info);
    build(builder);
    return true;
}

const HolderInfo* TypeRegistry::FindHolder(std::string_view name) {
    auto it = registry().holders.find(name);
    return it == registry().holders.end() ? nullptr : &it->second;
}

} // namespace gw
