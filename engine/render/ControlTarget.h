#pragma once
#include <string>
#include <vector>

namespace gw {

// What a control does: holds named axes at a value (scaled by how far a stick is pushed; one
// control may move two axes that two parts of the game read for the same move), holds a named
// key or button down, runs one of the window's own commands when pressed, or moves one of the
// window's own axes (turning its view), which the game never sees.
struct ControlTarget {
    enum class Kind { Axis, Key, Command, WindowAxis };
    Kind kind = Kind::Axis;
    std::vector<std::string> names;
    float value = 1.0f;

    static ControlTarget Axis(std::string name, float value) {
        return {Kind::Axis, {std::move(name)}, value};
    }
    static ControlTarget Axes(std::vector<std::string> names, float value) {
        return {Kind::Axis, std::move(names), value};
    }
    static ControlTarget Key(std::string name) { return {Kind::Key, {std::move(name)}, 1.0f}; }
    static ControlTarget Command(std::string name) { return {Kind::Command, {std::move(name)}, 1.0f}; }
    static ControlTarget WindowAxis(std::string name, float value) {
        return {Kind::WindowAxis, {std::move(name)}, value};
    }
};

} // namespace gw
