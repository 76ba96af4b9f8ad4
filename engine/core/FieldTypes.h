#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace gw {

class GameObject;

// What a header needs to declare a field type of its own (a codec specialisation) or to hold an
// event field; the codecs of the built-in types and the builders are in engine/core/TypeRegistry.h.

// How one C++ field type is read from scene data, set and printed by scripts.
template <class T, class Enable = void> struct FieldCodec;

// How serialised references are looked up: by id within a scene file, or by a script reference.
using IdLookup = std::function<GameObject*(long long id)>;
using TextLookup = std::function<GameObject*(std::string_view ref, std::string& error)>;

// Copies of objects: each original to its copy, so that references among them follow the copy.
using ObjectMap = std::map<const GameObject*, GameObject*>;

// A call to a component's operation stored in scene data (a button's click, an event).
struct EventCall {
    Ref<GameObject> target;
    std::string component; // a registered type name, or "GameObject" for SetActive
    std::string operation;
    std::vector<std::string> args;
};

class Event {
  public:
    std::vector<EventCall> calls;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;

  private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace gw
