#include "engine/render/UiFonts.h"

#include <filesystem>

#include <imgui.h>

namespace gw {
namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr float kSizes[] = {16.0f, 28.0f, 48.0f, 80.0f};

// Latin with its supplement and the general punctuation (dashes, ellipsis, quotes).
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x206F, 0};

} // namespace

void UiFonts::Load() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const char* file = nullptr;
    for (const char* candidate : kFontFiles) {
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored)) {
            file = candidate;
            break;
        }
    }
    if (!file) {
        fonts_.push_back({13.0f, atlas.AddFontDefault()});
        return;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    // The first font is ImGui's own for its windows (the controls overlay).
    atlas.AddFontFromFileTTF(file, 17.0f, &config, kRanges);
    for (float size : kSizes)
        fonts_.push_back({size, atlas.AddFontFromFileTTF(file, size, &config, kRanges)});
}

ImFont* UiFonts::For(float pixelSize) const {
    for (const Sized& s : fonts_)
        if (s.size >= pixelSize * 0.9f) return s.font;
    return fonts_.back().font;
}

} // namespace gw
