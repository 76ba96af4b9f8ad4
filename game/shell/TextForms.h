#pragma once
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace gw {

// The engine's text forms that the game writes into its log: a vector as "(x, y, z)" with two
// decimals, an object as its name followed by its kind.
struct TextForms {
    static std::string Of(Vector3 v) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
        return buffer;
    }
    static std::string Of(const GameObject& object) { return object.name + " (GameObject)"; }
};

} // namespace gw
