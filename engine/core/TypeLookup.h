#pragma once
#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"

namespace gw {

struct TypeInfo;
struct HolderInfo;
template <class T> class TypeBuilder;
class HolderBuilder;

// One registry for every component type and process-wide holder. Types register next to their
// class with GW_COMPONENT / GW_STATIC_HOLDER; their information is built on first use so that
// bases registered in other files are always complete when a derived type copies them.
// This header holds only the lookups (what AddComponent<T> and finding a type by name need), so
// that the object model does not pull the builders and codecs into every file; registering a type
// or reading its fields and operations takes engine/core/TypeRegistry.h.
class TypeRegistry {
  public:
    template <class T> static bool Register(const char* name, void (*build)(TypeBuilder<T>&));
    static bool RegisterHolder(const char* name, void (*build)(HolderBuilder&));

    template <class T> static const TypeInfo& Get();
    static const TypeInfo* Find(std::string_view name);
    static const HolderInfo* FindHolder(std::string_view name);

    struct Entry;

  private:
    template <class T> struct Slot { static inline Entry* entry = nullptr; };
    static Entry& AddEntry(const char* name, std::function<void(TypeInfo&)> build);
    static const TypeInfo& Build(Entry& entry);
};

template <class T> const TypeInfo& TypeRegistry::Get() {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered types");
    // A type that never registered is a programming error caught by the first test that uses it.
    if (!Slot<T>::entry) std::terminate();
    return Build(*Slot<T>::entry);
}

} // namespace gw
