#include "engine/scene/SceneLoader.h"

#include <climits>
#include <cmath>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {
using nlohmann::json;

namespace {
struct LoadError {
    std::string where;
    std::string reason;
};

// Limits that fit the game, checked before anything is created, so that a wrong or hostile scene
// is refused instead of exhausting memory or the stack.
constexpr size_t kMaxObjects = 200000;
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
void CheckLimit(const Component& component, const std::string& field, const json& value, const std::string& where) {
    for (const FieldLimit& limit : kFieldLimits) {
        if (field != limit.field) continue;
        const TypeInfo* type = TypeRegistry::Find(limit.type);
        if (!type || !component.type().IsA(*type)) continue;
        if (limit.assetPath) {
            std::string reason;
            if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
                !IsPlainRelativePath(value.get_ref<const std::string&>(), reason))
                throw LoadError{where, reason};
        } else if (value.is_number_integer() &&
                   (value.is_number_unsigned() ? value.get<unsigned long long>() > static_cast<unsigned long long>(limit.max)
                                               : value.get<long long>() < limit.min || value.get<long long>() > limit.max)) {
            throw LoadError{where, "\"" + field + "\" is " + value.dump() + "; it must lie in " +
                                       std::to_string(limit.min) + ".." + std::to_string(limit.max)};
        }
    }
}

// Counts the objects and measures their nesting without recursion, before any is created.
void CheckSize(const json& objects) {
    std::vector<std::pair<const json*, int>> todo;
    for (const json& o : objects) todo.emplace_back(&o, 1);
    size_t count = 0;
    while (!todo.empty()) {
        const auto [object, depth] = todo.back();
        todo.pop_back();
        if (++count > kMaxObjects)
            throw LoadError{"/objects", "more than " + std::to_string(kMaxObjects) + " objects"};
        if (depth > kMaxNesting)
            throw LoadError{"/objects", "objects nest deeper than " + std::to_string(kMaxNesting) + " levels"};
        if (!object->is_object()) continue;
        const auto children = object->find("children");
        if (children == object->end() || !children->is_array()) continue;
        for (const json& child : *children) todo.emplace_back(&child, depth + 1);
    }
}

struct PendingFields {
    Component* component;
    const json* fields;
    std::string where;
};

class Builder {
public:
    explicit Builder(World& world) : world_(world) {}

    void Object(const json& j, Transform* parent, const std::string& where) {
        if (!j.is_object()) throw LoadError{where, "an object is a JSON object"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!IsObjectKey(it.key())) throw LoadError{where + "/" + it.key(), "unknown key \"" + it.key() + "\""};
        GameObject* o = world_.CreateGameObject(String(j, "name", where, "GameObject"), parent);
        created_.push_back(o);
        o->tag = String(j, "tag", where, "Untagged");
        if (j.contains("layer")) o->layer = Layer(j["layer"], where + "/layer");
        if (j.contains("active")) o->SetActive(Boolean(j["active"], where + "/active"));
        Transform* t = o->transform();
        if (j.contains("position")) t->set_localPosition(Vector(j, "position", where));
        if (j.contains("rotation")) t->set_localEulerAngles(Vector(j, "rotation", where));
        if (j.contains("scale")) t->set_localScale(Vector(j, "scale", where));
        if (j.contains("id")) {
            if (!j["id"].is_number_integer() ||
                (j["id"].is_number_unsigned() && j["id"].get<unsigned long long>() > LLONG_MAX))
                throw LoadError{where + "/id", "an id is an integer"};
            const long long id = j["id"].get<long long>();
            if (!ids_.emplace(id, o).second) throw LoadError{where + "/id", "duplicate id " + std::to_string(id)};
        }
        if (j.contains("components")) {
            const json& list = j["components"];
            if (!list.is_array()) throw LoadError{where + "/components", "expected an array"};
            for (size_t i = 0; i < list.size(); ++i) Component(o, list[i], where + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const json& list = j["children"];
            if (!list.is_array()) throw LoadError{where + "/children", "expected an array"};
            for (size_t i = 0; i < list.size(); ++i) Object(list[i], t, where + "/children/" + std::to_string(i));
        }
    }

    void ApplyFields() {
        const IdLookup lookup = [this](long long id) -> GameObject* {
            auto it = ids_.find(id);
            return it == ids_.end() ? nullptr : it->second;
        };
        for (const PendingFields& p : fields_) {
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const FieldInfo* f = p.component->type().FindField(it.key());
                const std::string where = p.where + "/" + it.key();
                if (!f)
                    throw LoadError{where, "\"" + std::string(p.component->typeName()) + "\" has no field \"" +
                                               it.key() + "\""};
                CheckLimit(*p.component, it.key(), it.value(), where);
                try {
                    f->fromJson(*p.component, it.value(), lookup);
                } catch (const DataError& e) {
                    throw LoadError{where + e.where, e.reason};
                }
            }
        }
    }

    void Discard() {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) world_.DestroyImmediate(*it);
    }

private:
    static bool IsObjectKey(const std::string& k) {
        static const char* keys[] = {"id", "name", "tag", "layer", "active", "position",
                                     "rotation", "scale", "components", "children"};
        for (const char* key : keys)
            if (k == key) return true;
        return false;
    }
    static std::string String(const json& j, const char* key, const std::string& where, const char* fallback) {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) throw LoadError{where + "/" + key, "expected a string"};
        return j[key].get<std::string>();
    }
    static Vector3 Vector(const json& j, const char* key, const std::string& where) {
        Vector3 v;
        try {
            FieldCodec<Vector3>::FromJson(j[key], v, IdLookup{});
        } catch (const DataError& e) {
            throw LoadError{where + "/" + key + e.where, e.reason};
        }
        return v;
    }
    // Layers are the engine's 32: a number beyond them is refused, never cut down to fit.
    static int Layer(const json& j, const std::string& where) {
        if (!j.is_number_integer() || (j.is_number_unsigned() ? j.get<unsigned long long>() > 31
                                                              : j.get<long long>() < 0 || j.get<long long>() > 31))
            throw LoadError{where, "a layer is an integer 0..31"};
        return j.get<int>();
    }
    static bool Boolean(const json& j, const std::string& where) {
        if (!j.is_boolean()) throw LoadError{where, "expected true or false"};
        return j.get<bool>();
    }

    void Component(GameObject* o, const json& j, const std::string& where) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            throw LoadError{where, "a component needs a \"type\""};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                throw LoadError{where + "/" + it.key(), "unknown key \"" + it.key() + "\""};
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->create) throw LoadError{where + "/type", "unknown component type \"" + typeName + "\""};
        gw::Component* c = o->AddComponent(*type);
        if (j.contains("enabled")) c->set_enabled(Boolean(j["enabled"], where + "/enabled"));
        if (j.contains("fields")) {
            if (!j["fields"].is_object()) throw LoadError{where + "/fields", "expected an object"};
            fields_.push_back({c, &j["fields"], where + "/fields"});
        }
    }

    World& world_;
    std::map<long long, GameObject*> ids_;
    std::vector<GameObject*> created_;
    std::vector<PendingFields> fields_;
};
} // namespace

std::unique_ptr<SceneFile> SceneFile::Read(const std::filesystem::path& file, std::string& error) {
    auto document = ReadJsonFile<json>(file, error);
    if (!document) return nullptr;
    return FromJson(std::move(*document), file.string());
}

SceneFile::SceneFile() = default;
SceneFile::~SceneFile() = default;

std::unique_ptr<SceneFile> SceneFile::FromJson(json document, std::string name) {
    auto f = std::make_unique<SceneFile>();
    f->document_ = std::make_unique<json>(std::move(document));
    f->name_ = std::move(name);
    return f;
}

bool SceneFile::Instantiate(World& world, std::string& error) const {
    Builder builder(world);
    const json& document = *document_;
    try {
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
            throw LoadError{"", "a scene is an object with an \"objects\" array"};
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "objects" && it.key() != "name")
                throw LoadError{"/" + it.key(), "unknown key \"" + it.key() + "\""};
        const json& objects = document["objects"];
        CheckSize(objects);
        for (size_t i = 0; i < objects.size(); ++i) builder.Object(objects[i], nullptr, "/objects/" + std::to_string(i));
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
