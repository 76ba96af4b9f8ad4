/*
 * Checks the generated clips from two sides: every clip name found in the scene files must yield
 * samples, and every name ClipSynth lists must yield a usable sound. The scene side walks each
 * JSON file recursively, collecting strings that look like clip names into a set, then asks Make
 * for each. An empty result from Make means the name is unknown.
 */
#include "engine/render/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gw::test {
namespace {

// The scenes name their clips in components' fields, in lower case with underscores; nothing else
// there is written that way except operations, component types and textures (named by a
// material's "texture", or by an object with a size).
void CollectClipNames(const nlohmann::json& j, bool inFields, std::set<std::string>& names) {
    // The whole string must match: "bucket_filled" passes, while "Bucket" and "clip2" do not,
    // since digits may come only after an underscore.
    static const std::regex kClipName("[a-z]+(_[a-z0-9]+)*");
    if (j.is_object()) {
        const bool texture = j.contains("width") || j.contains("height");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const bool named = it->is_string() && std::regex_match(it->get<std::string>(), kClipName);
            if (inFields && named && key != "op" && key != "component" && key != "texture" &&
                !(key == "name" && texture))
                names.insert(it->get<std::string>());
            // Once below a "fields" key, everything nested deeper counts as inside it.
            CollectClipNames(*it, inFields || key == "fields", names);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) {
            if (inFields && e.is_string() && std::regex_match(e.get<std::string>(), kClipName))
                names.insert(e.get<std::string>());
            // Array entries have no key to exclude them by, so the pattern alone decides.
            CollectClipNames(e, inFields, names);
        }
    }
}

TEST(ClipSynthTest, EveryClipTheScenesNameIsGenerated) {
    std::set<std::string> names;
    const auto scenes = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectClipNames(nlohmann::json::parse(in), false, names);
    }
    // Without this floor, a folder with no scenes or a changed layout would leave the set empty
    // and the loop below would pass without checking anything.
    EXPECT_GE(names.size(), 4u);
    for (const std::string& name : names)
        EXPECT_FALSE(ClipSynth::Make(name).empty()) << "no clip \"" << name << "\"";
}

TEST(ClipSynthTest, ClipsAreAudibleWithinFullScaleAndLoopsJoinSmoothly) {
    for (const std::string& name : ClipSynth::Names()) {
        const auto s = ClipSynth::Make(name);
        // Stops the test here on a short clip, as the division by size and front() and back()
        // below need samples.
        ASSERT_GT(s.size(), 100u) << name;
        float peak = 0.0f, energy = 0.0f, jump = 0.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            energy += s[i] * s[i];
            // The largest step between neighbouring samples measures how rough the clip is by
            // itself.
            if (i) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(std::sqrt(energy / static_cast<float>(s.size())), 0.01f) << name << " is all but silent";
        if (ClipSynth::Loops(name)) {
            // The seam may be half as large again as the clip's own largest step: 0.04 allows
            // 0.06. For very smooth clips the 0.02 floor applies, allowing 0.03.
            EXPECT_LE(std::fabs(s.back() - s.front()), std::max(jump, 0.02f) * 1.5f)
                << name << " clicks where the loop goes round";
        }
    }
    EXPECT_TRUE(ClipSynth::Make("no such clip").empty());
}

TEST(ClipSynthTest, TheSameClipComesOutTheSameEveryTime) {
    // Compared sample by sample, so any noise in a clip has to come out identical on each call.
    EXPECT_EQ(ClipSynth::Make("bucket_filled"), ClipSynth::Make("bucket_filled"));
}

} // namespace
} // namespace gw::test
