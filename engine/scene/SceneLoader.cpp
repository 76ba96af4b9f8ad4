#include "engine/scene/SceneLoader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "engine/core/TextFile.h"
#include "engine/core/World.h"

namespace gw {
using nlohmann::json;

namespace {
struct LoadError {
    std::string where;
    std::string reason;
};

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
        if (j.contains("layer")) o->layer = Integer(j["layer"], where + "/layer");
        if (j.contains("active")) o->SetActive(Boolean(j["active"], where + "/active"));
        Transform* t = o->transform();
        if (j.contains("position")) t->set_localPosition(Vector(j, "position", where));
        if (j.contains("rotation")) t->set_localEulerAngles(Vector(j, "rotation", where));
        if (j.contains("scale")) t->set_localScale(Vector(j, "scale", where));
        if (j.contains("id")) {
            if (!j["id"].is_number_integer()) throw LoadError{where + "/id", "an id is an integer"};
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
    static int Integer(const json& j, const std::string& where) {
        if (!j.is_number_integer()) throw LoadError{where, "expected an integer"};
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
    const auto text = ReadTextFile(file, error);
    if (!text) return nullptr;
    json document;
    try {
        document = json::parse(*text);
    } catch (const json::parse_error& e) {
        error = file.string() + ": /: " + e.what();
        return nullptr;
    }
    return FromJson(std::move(document), file.string());
}

std::unique_ptr<SceneFile> SceneFile::FromJson(json document, std::string name) {
    auto f = std::make_unique<SceneFile>();
    f->document_ = std::move(document);
    f->name_ = std::move(name);
    return f;
}

bool SceneFile::Instantiate(World& world, std::string& error) const {
    Builder builder(world);
    try {
        if (!document_.is_object() || !document_.contains("objects") || !document_["objects"].is_array())
            throw LoadError{"", "a scene is an object with an \"objects\" array"};
        for (auto it = document_.begin(); it != document_.end(); ++it)
            if (it.key() != "objects" && it.key() != "name")
                throw LoadError{"/" + it.key(), "unknown key \"" + it.key() + "\""};
        const json& objects = document_["objects"];
        for (size_t i = 0; i < objects.size(); ++i) builder.Object(objects[i], nullptr, "/objects/" + std::to_string(i));
        builder.ApplyFields();
    } catch (const LoadError& e) {
        builder.Discard();
        error = name_ + ": " + (e.where.empty() ? "/" : e.where) + ": " + e.reason;
        return false;
    }
    return true;
}

} // namespace gw
