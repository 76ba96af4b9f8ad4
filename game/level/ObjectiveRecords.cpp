// Reading, printing and copying the objective table's records (AssociatedObject, Objective, Level).
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "game/level/AssociatedObject.h"
#include "game/level/Level.h"
#include "game/level/Objective.h"

namespace gw {
namespace {
using nlohmann::json;

// A record is a JSON object holding only the keys it knows; each key's errors carry its name.
void ReadRecord(const json& j, std::initializer_list<const char*> keys,
                const std::function<void(const std::string&, const json&)>& read) {
    // An array, a number or null is refused before any key is read. The path is empty because the
    // value itself is at fault; an enclosing record adds its own key.
    if (!j.is_object()) throw DataError{"expected an object", ""};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* key : keys)
            known = known || it.key() == key;
        // Thrown outside the try below, so the key enters the path once.
        if (!known) throw DataError{"unknown key \"" + it.key() + "\"", "/" + it.key()};
        try {
            read(it.key(), it.value());
        } catch (DataError& e) {
            // Each enclosing record puts its key in front as the error climbs, so the path reads
            // from the outside in: a bad type leaves here as "/type". Catching by reference lets
            // the bare throw pass on the changed error.
            e.where = "/" + it.key() + e.where;
            throw;
        }
    }
}

// Shared by the three FromText functions, which refuse every text with this same message.
bool NotFromScripts(std::string& error) {
    error = "objective records cannot be set from a script";
    return false;
}
} // namespace

void FieldCodec<AssociatedObject>::FromJson(const json& j, AssociatedObject& out, const IdLookup& ids) {
    // Reading goes into a fresh record, so a throw leaves out as it was. Keys that are absent keep
    // their defaults, and an empty object is accepted.
    AssociatedObject record;
    ReadRecord(j, {"DisableOnNext", "AObject"}, [&](const std::string& key, const json& value) {
        if (key == "DisableOnNext")
            FieldCodec<bool>::FromJson(value, record.DisableOnNext, ids);
        else
            FieldCodec<Ref<GameObject>>::FromJson(value, record.AObject, ids);
    });
    out = std::move(record);
}
bool FieldCodec<AssociatedObject>::FromText(std::string_view, AssociatedObject&, const TextLookup&,
                                            std::string& error) {
    return NotFromScripts(error);
}
std::string FieldCodec<AssociatedObject>::ToText(const AssociatedObject& v) {
    return "{DisableOnNext: " + FieldCodec<bool>::ToText(v.DisableOnNext) +
           ", AObject: " + FieldCodec<Ref<GameObject>>::ToText(v.AObject) + "}";
}
// Only the object reference has to follow a copy; the flag is a plain value.
void FieldCodec<AssociatedObject>::Remap(AssociatedObject& v, const ObjectMap& map) {
    FieldCodec<Ref<GameObject>>::Remap(v.AObject, map);
}

void FieldCodec<Objective>::FromJson(const json& j, Objective& out, const IdLookup& ids) {
    Objective record;
    ReadRecord(j, {"type", "AsociatedObjects"}, [&](const std::string& key, const json& value) {
        if (key == "type") {
            int type = 0;
            FieldCodec<int>::FromJson(value, type, ids);
            // The range is tested before the cast, because the cast itself would accept 3 or -1
            // without complaint.
            if (type < 0 || type > static_cast<int>(ObjectiveTypes::Rescue))
                throw DataError{"an objective type is 0 (Secure), 1 (Kill) or 2 (Rescue)", ""};
            record.type = static_cast<ObjectiveTypes>(type);
        } else {
            FieldCodec<std::vector<AssociatedObject>>::FromJson(value, record.AsociatedObjects, ids);
        }
    });
    // Reached only when every key was read without an error.
    out = std::move(record);
}
bool FieldCodec<Objective>::FromText(std::string_view, Objective&, const TextLookup&, std::string& error) {
    return NotFromScripts(error);
}
// The type is printed as its number, the same form FromJson reads.
std::string FieldCodec<Objective>::ToText(const Objective& v) {
    return "{type: " + std::to_string(static_cast<int>(v.type)) +
           ", AsociatedObjects: " + FieldCodec<std::vector<AssociatedObject>>::ToText(v.AsociatedObjects) +
           "}";
}
// The type holds no reference, so the walk goes straight to the associated objects.
void FieldCodec<Objective>::Remap(Objective& v, const ObjectMap& map) {
    for (AssociatedObject& a : v.AsociatedObjects)
        FieldCodec<AssociatedObject>::Remap(a, map);
}

void FieldCodec<Level>::FromJson(const json& j, Level& out, const IdLookup& ids) {
    Level record;
    // With a single accepted key, the callback need not look at the name: ReadRecord has already
    // refused any other.
    ReadRecord(j, {"All"}, [&](const std::string&, const json& value) {
        FieldCodec<std::vector<Objective>>::FromJson(value, record.All, ids);
    });
    out = std::move(record);
}
bool FieldCodec<Level>::FromText(std::string_view, Level&, const TextLookup&, std::string& error) {
    return NotFromScripts(error);
}
std::string FieldCodec<Level>::ToText(const Level& v) {
    return "{All: " + FieldCodec<std::vector<Objective>>::ToText(v.All) + "}";
}
// Descends through objectives to their associated objects, where the references are.
void FieldCodec<Level>::Remap(Level& v, const ObjectMap& map) {
    for (Objective& o : v.All)
        FieldCodec<Objective>::Remap(o, map);
}

} // namespace gw
