#pragma once

namespace gw {

// One entry of a fallback list: an operation to call on a target object. `Tag` gives every list
// its own callback type, so an entry meant for one list cannot be added to another.
template <class Target, class Tag> struct FallbackCall {
    Target* target = nullptr;
    void (Target::*operation)() = nullptr;

    bool operator==(const FallbackCall&) const = default;
    void operator()() const { (target->*operation)(); }
};

} // namespace gw
