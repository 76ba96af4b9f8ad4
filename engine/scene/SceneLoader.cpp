/*
 * Turns a scene document into live objects in a World, or into an error text. Read and FromJson
 * both end with a simdjson document held in Parsed; Instantiate checks its outline and size, then
 * drives a Builder. The Builder works in two passes: Object creates the tree with its components
 * and records ids, then ApplyFields sets the component fields, which may refer to an object that
 * comes later in the file. Refused data travels as a LoadError up to Instantiate, which has the
 * Builder destroy what it made.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {
using nlohmann::json;

namespace {
// Thrown for refused data and caught in Instantiate. `where` is a JSON path such as
// "/objects/0/layer"; it is empty for the document itself and then printed as "/".
struct LoadError {
    std::string where;
    std::string reason;
};

using simdjson::dom::element;
using simdjson::dom::element_type;

// The scene is parsed with simdjson (a flat tape, several times faster to make and to free than a
// tree of maps) but read as nlohmann's tree would be: an object holds one value per key, the last
// one given, and its keys come in sorted order. Values handed to the codecs are nlohmann values.
std::optional<element> Find(element j, std::string_view key) {
    std::optional<element> found;
    for (auto field : simdjson::dom::object(j))
        if (field.key == key) found = field.value;
    return found;
}
bool Contains(element j, std::string_view key) {
    return Find(j, key).has_value();
}
element At(element j, std::string_view key) {
    return *Find(j, key);
}
bool IsObject(element j) {
    return j.type() == element_type::OBJECT;
}
bool IsArray(element j) {
    return j.type() == element_type::ARRAY;
}
bool IsInteger(element j) {
    // simdjson uses UINT64 only for values above the int64 range, so small positive numbers are
    // INT64; 3.0 is a DOUBLE and no integer here.
    return j.type() == element_type::INT64 || j.type() == element_type::UINT64;
}
std::string Text(element j) {
    return std::string(std::string_view(j));
}

// The first key, in sorted order, that `known` refuses.
template <class Known> std::optional<std::string> FirstUnknownKey(element j, Known known) {
    std::optional<std::string_view> first;
    for (auto field : simdjson::dom::object(j))
        if (!known(field.key) && (!first || field.key < *first)) first = field.key;
    if (!first) return std::nullopt;
    return std::string(*first);
}

json ToJson(element j) {
    switch (j.type()) {
    case element_type::OBJECT: {
        // Made an object explicitly, as an empty one would otherwise stay null; assigning through
        // [] lets a repeated key's last value win.
        json out = json::object();
        for (auto field : simdjson::dom::object(j))
            out[std::string(field.key)] = ToJson(field.value);
        return out;
    }
    case element_type::ARRAY: {
        json out = json::array();
        for (element item : simdjson::dom::array(j))
            out.push_back(ToJson(item));
        return out;
    }
    case element_type::STRING:
        return Text(j);
    case element_type::INT64: {
        const int64_t v = j;
        // nlohmann's own parser stores non-negative integers as unsigned, so 5 becomes unsigned
        // here and -5 signed; code that asks for the number's kind sees what it would after a
        // direct parse.
        return v >= 0 ? json(static_cast<uint64_t>(v)) : json(v);
    }
    case element_type::UINT64:
        return json(uint64_t(j));
    case element_type::DOUBLE:
        return json(double(j));
    case element_type::BOOL:
        return json(bool(j));
    case element_type::NULL_VALUE:
        break;
    }
    return nullptr;
}

// Limits that fit the game, checked before anything is created, so that a wrong or hostile scene
// is refused instead of exhausting memory or the stack.
constexpr size_t kMaxObjects = 200000;
// Also bounds the recursion of Object and PathOf, which go one call deeper per level of children.
constexpr int kMaxNesting = 32;

// Fields whose values decide how much is allocated, or which file is read.
struct FieldLimit {
    const char* type;
    const char* field;
    long long min = 0; // for integers
    long long max = 0;
    bool assetPath = false; // a path below the assets folder instead
};
const FieldLimit kFieldLimits[] = {
    {"Terrain", "heightmapResolution", 2, 2049},
    {"Terrain", "alphamapResolution", 1, 2048},
    {"Terrain", "alphamapLayers", 1, 8},
    {"Terrain", "heightmapFile", 0, 0, true},
};

// Refuses a value beyond its field's limit; the codec then reads it.
template <class Where>
void CheckLimit(const Component& component, const std::string& field, const json& value, const Where& where) {
    for (const FieldLimit& limit : kFieldLimits) {
        if (field != limit.field) continue;
        const TypeInfo* type = TypeRegistry::Find(limit.type);
        // A row counts only if its type is registered and the component's type passes IsA, so a
        // field of the same name on another type is not held to it.
        if (!type || !component.type().IsA(*type)) continue;
        if (limit.assetPath) {
            std::string reason;
            if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
                !IsPlainRelativePath(value.get_ref<const std::string&>(), reason))
                throw LoadError{where(), reason};
        } else if (value.is_number_integer() &&
                   (value.is_number_unsigned()
                        ? value.get<unsigned long long>() > static_cast<unsigned long long>(limit.max)
                        : value.get<long long>() < limit.min || value.get<long long>() > limit.max)) {
            throw LoadError{where(), "\"" + field + "\" is " + value.dump() + "; it must lie in " +
                                         std::to_string(limit.min) + ".." + std::to_string(limit.max)};
        }
    }
}

// Counts the objects and measures their nesting without recursion, before any is created.
void CheckSize(element objects) {
    std::vector<std::pair<element, int>> todo;
    for (element o : simdjson::dom::array(objects))
        todo.emplace_back(o, 1);
    size_t count = 0;
    while (!todo.empty()) {
        // Copied out rather than referenced, because pop_back and the later emplace_back would
        // leave a reference dangling.
        const auto [object, depth] = todo.back();
        todo.pop_back();
        if (++count > kMaxObjects)
            throw LoadError{"/objects", "more than " + std::to_string(kMaxObjects) + " objects"};
        if (depth > kMaxNesting)
            throw LoadError{"/objects",
                            "objects nest deeper than " + std::to_string(kMaxNesting) + " levels"};
        // Entries of the wrong kind are counted but not reported here; Object refuses them later
        // with their exact path.
        if (!IsObject(object)) continue;
        const std::optional<element> children = Find(object, "children");
        if (!children || !IsArray(*children)) continue;
        for (element child : simdjson::dom::array(*children))
            todo.emplace_back(child, depth + 1);
    }
}

// A component's fields, applied once every object exists (they may refer to any of them).
struct PendingFields {
    Component* component;
    // A view into the parsed document, valid while SceneFile::Parsed lives; the two indices
    // rebuild the path if an error needs one.
    element fields;
    size_t object; // in Builder::created_
    size_t slot;   // its index in the object's "components"
};

// An object's members in one pass, as nlohmann would hold them: the last value of each key, and
// the first unknown key in sorted order.
struct ObjectMembers {
    std::optional<element> id, name, tag, layer, active, position, rotation, scale, components, children;
    std::optional<std::string_view> unknown;

    explicit ObjectMembers(element j) {
        for (auto field : simdjson::dom::object(j)) {
            const std::string_view k = field.key;
            std::optional<element>* slot = k == "id"           ? &id
                                           : k == "name"       ? &name
                                           : k == "tag"        ? &tag
                                           : k == "layer"      ? &layer
                                           : k == "active"     ? &active
                                           : k == "position"   ? &position
                                           : k == "rotation"   ? &rotation
                                           : k == "scale"      ? &scale
                                           : k == "components" ? &components
                                           : k == "children"   ? &children
                                                               : nullptr;
            if (slot)
                *slot = field.value;
            else if (!unknown || k < *unknown)
                unknown = k;
        }
    }
};

// Call Object for each top-level entry, then ApplyFields once; after a throw from either, Discard
// removes what was made. An object is known by its index in created_, and places_ holds the same
// object's place at the same index. One Builder serves one Instantiate, so ids need be unique only
// within a file.
class Builder {
  public:
    explicit Builder(World& world) : world_(world) {}

    // `parent` is the parent's index in created_ (none for a top-level object); `index` the
    // object's place in its list.
    void Object(element j, std::optional<size_t> parent, size_t index) {
        const auto where = [&] { return PathOf(parent, index); };
        if (!IsObject(j)) throw LoadError{where(), "an object is a JSON object"};
        const ObjectMembers m(j);
        if (m.unknown)
            throw LoadError{where() + "/" + std::string(*m.unknown),
                            "unknown key \"" + std::string(*m.unknown) + "\""};
        Transform* parentTransform = parent ? created_[*parent]->transform() : nullptr;
        GameObject* o = world_.CreateGameObject(String(m.name, "name", where, "GameObject"), parentTransform);
        const size_t self = created_.size();
        // Recorded straight after creation: the checks that follow can throw, and Discard only
        // knows objects listed here. created_ and places_ must grow together, as PathOf looks up a
        // parent's place by its created_ index.
        created_.push_back(o);
        places_.push_back({parent, index});
        o->tag = String(m.tag, "tag", where, "Untagged");
        if (m.layer) o->layer = Layer(*m.layer, [&] { return where() + "/layer"; });
        if (m.active) o->SetActive(Boolean(*m.active, [&] { return where() + "/active"; }));
        Transform* t = o->transform();
        if (m.position) t->set_localPosition(Vector(*m.position, "position", where));
        if (m.rotation) t->set_localEulerAngles(Vector(*m.rotation, "rotation", where));
        if (m.scale) t->set_localScale(Vector(*m.scale, "scale", where));
        if (m.id) {
            if (!IsInteger(*m.id) || m.id->type() == element_type::UINT64) // beyond a long long
                throw LoadError{where() + "/id", "an id is an integer"};
            const long long id = int64_t(*m.id);
            // emplace leaves the first owner of an id in place and reports false for the second,
            // which refuses the scene.
            if (!ids_.emplace(id, o).second)
                throw LoadError{where() + "/id", "duplicate id " + std::to_string(id)};
        }
        if (m.components) {
            if (!IsArray(*m.components)) throw LoadError{where() + "/components", "expected an array"};
            size_t i = 0;
            for (element c : simdjson::dom::array(*m.components))
                Component(o, c, self, i++);
        }
        if (m.children) {
            if (!IsArray(*m.children)) throw LoadError{where() + "/children", "expected an array"};
            size_t i = 0;
            // `self` already names this object, as it was listed above; created_ may reallocate
            // during the recursion, which an index survives and a reference would not.
            for (element c : simdjson::dom::array(*m.children))
                Object(c, self, i++);
        }
    }

    // Runs after the whole tree exists, so the lookup can resolve an id whose object stands later
    // in the file; an id that no object has looks up as null. Fields set before an error are not
    // undone one by one, as the caller then discards the objects.
    void ApplyFields() {
        const IdLookup lookup = [this](long long id) -> GameObject* {
            auto it = ids_.find(id);
            return it == ids_.end() ? nullptr : it->second;
        };
        std::vector<std::pair<std::string_view, element>> members;
        for (const PendingFields& p : fields_) {
            // In sorted order, the last value of a key given twice, as nlohmann's tree holds them.
            members.clear();
            for (auto field : simdjson::dom::object(p.fields))
                members.emplace_back(field.key, field.value);
            // The sort must be stable: {"b": 1, "a": 2, "b": 3} becomes a 2, b 1, b 3, and the
            // loop skips b 1 because another b follows it. With equal keys in a different order
            // the wrong value could win.
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (size_t i = 0; i < members.size(); ++i) {
                if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
                const std::string key(members[i].first);
                const auto where = [&] { return ComponentPath(p.object, p.slot) + "/fields/" + key; };
                const FieldInfo* f = p.component->type().FindField(key);
                if (!f)
                    throw LoadError{where(), "\"" + std::string(p.component->typeName()) +
                                                 "\" has no field \"" + key + "\""};
                const json value = ToJson(members[i].second);
                CheckLimit(*p.component, key, value, where);
                try {
                    f->fromJson(*p.component, value, lookup);
                } catch (const DataError& e) {
                    // The codec's path starts at the value, so "/subMeshes" from a field "mesh" is
                    // reported as "/objects/0/components/1/fields/mesh/subMeshes".
                    throw LoadError{where() + e.where, e.reason};
                }
            }
        }
    }

    // Goes backwards, so an object is destroyed after its descendants, which were created later.
    void Discard() {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            world_.DestroyImmediate(*it);
    }

  private:
    struct Place {
        std::optional<size_t> parent;
        size_t index;
    };

    // The JSON path of an object, made only for a message.
    std::string PathOf(std::optional<size_t> parent, size_t index) const {
        if (!parent) return "/objects/" + std::to_string(index);
        // Climbs to the top-level object first and appends on the way back: child 2 of object 0
        // gives "/objects/0/children/2".
        return PathOf(places_[*parent].parent, places_[*parent].index) + "/children/" + std::to_string(index);
    }
    std::string ComponentPath(size_t object, size_t component) const {
        return PathOf(places_[object].parent, places_[object].index) + "/components/" +
               std::to_string(component);
    }

    template <class Where>
    static std::string String(const std::optional<element>& value, const char* key, const Where& where,
                              const char* fallback) {
        // Only a missing key takes the fallback; an explicit null is refused as not a string.
        if (!value) return fallback;
        if (value->type() != element_type::STRING) throw LoadError{where() + "/" + key, "expected a string"};
        return Text(*value);
    }
    // Three plain numbers are read here; anything else goes to the codec, which says what is wrong.
    template <class Where> static Vector3 Vector(element j, const char* key, const Where& where) {
        if (IsArray(j) && simdjson::dom::array(j).size() == 3) {
            float v[3];
            size_t n = 0;
            for (element item : simdjson::dom::array(j)) {
                if (!item.is_number()) break;
                v[n] = item.type() == element_type::DOUBLE  ? static_cast<float>(double(item))
                       : item.type() == element_type::INT64 ? static_cast<float>(int64_t(item))
                                                            : static_cast<float>(uint64_t(item));
                // 1e300 is a fine double but becomes infinite as a float, so it stops the count
                // and the whole value falls through to the codec.
                if (!std::isfinite(v[n])) break;
                ++n;
            }
            if (n == 3) return {v[0], v[1], v[2]};
        }
        Vector3 out;
        try {
            FieldCodec<Vector3>::FromJson(ToJson(j), out, IdLookup{});
        } catch (const DataError& e) {
            throw LoadError{where() + "/" + key + e.where, e.reason};
        }
        return out;
    }
    // Layers are the engine's 32: a number beyond them is refused, never cut down to fit.
    template <class Where> static int Layer(element j, const Where& where) {
        // Test order matters: simdjson's int64_t conversion throws for a UINT64 it cannot hold, so
        // that type is turned away before the range is looked at.
        if (!IsInteger(j) || j.type() == element_type::UINT64 || int64_t(j) < 0 || int64_t(j) > 31)
            throw LoadError{where(), "a layer is an integer 0..31"};
        return static_cast<int>(int64_t(j));
    }
    template <class Where> static bool Boolean(element j, const Where& where) {
        if (j.type() != element_type::BOOL) throw LoadError{where(), "expected true or false"};
        return bool(j);
    }

    // Adds the component at once but only queues its fields, whose references may name objects
    // still to be made. A value that is no object leaves typeValue empty and so gets the same
    // message as a missing "type".
    void Component(GameObject* o, element j, size_t object, size_t index) {
        const auto where = [&] { return ComponentPath(object, index); };
        std::optional<element> typeValue, enabled, fields;
        std::optional<std::string_view> unknown;
        if (IsObject(j))
            for (auto field : simdjson::dom::object(j)) {
                const std::string_view k = field.key;
                if (k == "type")
                    typeValue = field.value;
                else if (k == "enabled")
                    enabled = field.value;
                else if (k == "fields")
                    fields = field.value;
                else if (!unknown || k < *unknown)
                    unknown = k;
            }
        if (!typeValue || typeValue->type() != element_type::STRING)
            throw LoadError{where(), "a component needs a \"type\""};
        if (unknown)
            throw LoadError{where() + "/" + std::string(*unknown),
                            "unknown key \"" + std::string(*unknown) + "\""};
        const std::string typeName = Text(*typeValue);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // A registered type with no `create` set cannot be made from a scene and is reported as
        // unknown too.
        if (!type || !type->create)
            throw LoadError{where() + "/type", "unknown component type \"" + typeName + "\""};
        // Written gw::Component because inside Builder the plain name means the method.
        gw::Component* c = o->AddComponent(*type);
        if (enabled) c->set_enabled(Boolean(*enabled, [&] { return where() + "/enabled"; }));
        if (fields) {
            if (!IsObject(*fields)) throw LoadError{where() + "/fields", "expected an object"};
            fields_.push_back({c, *fields, object, index});
        }
    }

    World& world_;
    std::unordered_map<long long, GameObject*> ids_;
    std::vector<GameObject*> created_;
    std::vector<Place> places_; // beside created_
    std::vector<PendingFields> fields_;
};
} // namespace

struct SceneFile::Parsed {
    // The parser owns the memory that root and the strings viewed from it point into, so the two
    // stay together and the parser must not parse again while they are in use.
    simdjson::dom::parser parser;
    element root;
    std::string error; // a document the fast parser could not take either way
};

// Defined here, where Parsed is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
SceneFile::SceneFile() = default;
SceneFile::~SceneFile() = default;

// Tries simdjson first and turns to nlohmann only when that refuses. Null means that the file
// could not be read or that nlohmann refused it too; the reason is then what ReadTextFile or
// ParseJson put in `error`.
std::unique_ptr<SceneFile> SceneFile::Read(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return nullptr;
    auto f = std::make_unique<SceneFile>();
    f->name_ = file.string();
    f->parsed_ = std::make_unique<Parsed>();
    if (f->parsed_->parser.parse(*text).get(f->parsed_->root) == simdjson::SUCCESS) return f;
    // What the fast parser refuses is read as ever, so a broken file keeps its message and a
    // number only nlohmann takes (beyond 64 bits) is read the same.
    auto document = ParseJson<json>(*text, f->name_, error);
    if (!document) return nullptr;
    // Goes round through text: 18446744073709551616 is held by nlohmann as a double and dumped as
    // 1.8446744073709552e+19, which simdjson takes.
    return FromJson(std::move(*document), f->name_);
}

std::unique_ptr<SceneFile> SceneFile::FromJson(json document, std::string name) {
    auto f = std::make_unique<SceneFile>();
    f->name_ = std::move(name);
    f->parsed_ = std::make_unique<Parsed>();
    const auto error = f->parsed_->parser.parse(document.dump()).get(f->parsed_->root);
    // Kept for later, as FromJson has no error parameter; Instantiate reports it and creates
    // nothing.
    if (error != simdjson::SUCCESS) f->parsed_->error = simdjson::error_message(error);
    return f;
}

// Can be called again for another copy of the scene: the document stays unchanged and each call
// has its own Builder, so ids do not clash. parsed_ must be set, which Read and FromJson do and
// the default constructor does not.
bool SceneFile::Instantiate(World& world, std::string& error) const {
    if (!parsed_->error.empty()) {
        error = name_ + ": /: " + parsed_->error;
        return false;
    }
    const element document = parsed_->root;
    Builder builder(world);
    try {
        // Order matters: IsObject guards Contains, and Contains guards At, which dereferences its
        // find and needs the key present.
        if (!IsObject(document) || !Contains(document, "objects") || !IsArray(At(document, "objects")))
            throw LoadError{"", "a scene is an object with an \"objects\" array"};
        // "name" is let through but not read; messages use name_ instead.
        if (auto key =
                FirstUnknownKey(document, [](std::string_view k) { return k == "objects" || k == "name"; }))
            throw LoadError{"/" + *key, "unknown key \"" + *key + "\""};
        const element objects = At(document, "objects");
        CheckSize(objects);
        size_t i = 0;
        for (element o : simdjson::dom::array(objects))
            builder.Object(o, std::nullopt, i++);
        builder.ApplyFields();
    } catch (const LoadError& e) {
        builder.Discard();
        error = name_ + ": " + (e.where.empty() ? "/" : e.where) + ": " + e.reason;
        return false;
    } catch (const json::exception& e) { // a codec asked the document for what it does not hold
        builder.Discard();
        error = name_ + ": /: " + e.what();
        return false;
    }
    return true;
}

} // namespace gw
