#pragma once
#include <string>
#include <string_view>

#include "engine/core/FieldTypes.h"

namespace gw {

// A sound by name; the window build's mixer resolves the name to samples when it loads it, the
// headless build only ever needs the name. A length of 0 means "not known": a non-looping play of
// such a clip lasts until it is stopped.
class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::string name, float length = 0.0f) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool empty() const { return name_.empty(); }
    bool operator==(const AudioClip&) const = default;

  private:
    std::string name_;
    float length_ = 0.0f;
};

// Scene data holds a clip as its name, as {"name": N, "length": S}, or null for none; scripts
// give the name.
template <> struct FieldCodec<AudioClip> {
    static void FromJson(const nlohmann::json& j, AudioClip& out, const IdLookup&);
    static bool FromText(std::string_view text, AudioClip& out, const TextLookup&, std::string& error);
    static std::string ToText(const AudioClip& v) { return v.empty() ? "null" : v.name(); }
};

} // namespace gw
