/*
 * Draws a centred ImGui window that lists the controls, with one table per mode. Draw sizes and
 * places the window, then calls Table for the current mode and after it for the rest in their
 * given order. It keeps no state of its own, so a rebound control shows as soon as the caller
 * passes the changed table.
 */
#include "engine/render/ControlsOverlay.h"

#include <algorithm>

#include <imgui.h>

#include "engine/render/ControlNames.h"

namespace gw {
namespace {

void Table(const ControlMode& mode, bool current) {
    const ImVec4 heading = current ? ImVec4(1.0f, 0.8f, 0.2f, 1.0f) : ImVec4(0.85f, 0.9f, 1.0f, 1.0f);
    ImGui::TextColored(heading, "%s%s", mode.name.c_str(), current ? "  (now)" : "");
    // EndTable may be called only when BeginTable returned true, hence the early return.
    if (!ImGui::BeginTable(mode.name.c_str(), 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
        return;
    ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch, 1.7f);
    ImGui::TableSetupColumn("Keyboard and mouse", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    ImGui::TableSetupColumn("Gamepad", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    // The headings wrap as the rows do: ImGui's own header row clipped "Keyboard and mouse" in a
    // narrow window.
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_TableHeaderBg));
    for (int column = 0; column < 3; ++column) {
        ImGui::TableSetColumnIndex(column);
        ImGui::TextWrapped("%s", ImGui::TableGetColumnName(column));
    }
    for (const ControlAction& a : mode.actions) {
        ImGui::TableNextRow();
        // Long names wrap inside their column rather than run under the next one.
        ImGui::TableSetColumnIndex(0);
        ImGui::TextWrapped("%s", a.what.c_str());
        ImGui::TableSetColumnIndex(1);
        ImGui::TextWrapped("%s", ControlNames::List(a.keyboard).c_str());
        ImGui::TableSetColumnIndex(2);
        ImGui::TextWrapped("%s", ControlNames::List(a.gamepad).c_str());
    }
    ImGui::EndTable();
    ImGui::Spacing();
}

} // namespace

void ControlsOverlay::Draw(const std::vector<ControlMode>& modes, int current, float scale) {
    const ImGuiIO& io = ImGui::GetIO();
    // Leaves 20 pixels free at each side and 30 above and below. At scale 1 a display 1280 pixels
    // wide gets the 900 cap, and one 800 wide gets 760.
    const ImVec2 size(std::min(io.DisplaySize.x - 40.0f, 900.0f * scale), io.DisplaySize.y - 60.0f);
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::Begin("Controls (F1 to close)", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    // The sign is tested before the cast, as -1 would turn into a huge index. Without a valid
    // current mode the loop below draws them all unmarked.
    if (current >= 0 && static_cast<size_t>(current) < modes.size())
        Table(modes[static_cast<size_t>(current)], true);
    for (size_t i = 0; i < modes.size(); ++i)
        if (static_cast<int>(i) != current) Table(modes[i], false);
    // End must follow Begin whatever Begin returned, so its result is not checked.
    ImGui::End();
}

} // namespace gw
