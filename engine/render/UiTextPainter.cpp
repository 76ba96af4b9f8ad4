/*
 * Breaks rich text into lines of measured pieces and draws them centred in a box. Lay does the
 * breaking for both Measure and Draw, so a measured size matches the drawn one when text, size and
 * wrap width are the same. Each piece carries its own font size, colour and width, which lets Draw
 * place it without measuring again.
 */
#include "engine/render/UiTextPainter.h"

#include <algorithm>

#include <imgui.h>

#include "engine/render/RichText.h"
#include "engine/render/UiFonts.h"

namespace gw {
namespace {
constexpr float kLineSpacing = 1.15f;

ImU32 Pack(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
} // namespace

std::vector<UiTextPainter::Line> UiTextPainter::Lay(const std::string& text, float size, Color color,
                                                    float wrapWidth) const {
    std::vector<Line> lines;
    for (const RichText::Line& source : RichText::Parse(text)) {
        Line line;
        auto finish = [&] {
            // A line with no pieces, from an empty line in the text, still takes up height: 23
            // pixels at size 20.
            if (line.height == 0.0f) line.height = size * kLineSpacing;
            lines.push_back(std::move(line));
            // Moving a Line leaves its width and height as they were, so they are reset here for
            // the next line.
            line = Line{};
        };
        for (const RichText::Run& run : source) {
            const float runSize = run.size.value_or(size);
            const Color runColor = run.color.value_or(color);
            ImFont* font = fonts_.For(runSize);
            const float scale = runSize / font->FontSize;
            const char* begin = run.text.data();
            const char* end = begin + run.text.size();
            while (begin < end) {
                // Whatever still fits on the line; a word longer than a whole line goes anyway.
                const float room = std::max(wrapWidth - line.width, 1.0f);
                const char* stop = font->CalcWordWrapPositionA(scale, begin, end, room);
                // With nothing on the line yet, the word is broken at the full wrap width. If the
                // line already has pieces, stop stays at begin and the line is finished, so the
                // word starts the next one.
                if (stop == begin && line.pieces.empty())
                    stop = font->CalcWordWrapPositionA(scale, begin, end, wrapWidth);
                // Takes at least one byte on an empty line, or a very narrow wrap width would keep
                // this loop from ending.
                if (stop == begin && line.pieces.empty()) stop = begin + 1;
                if (stop > begin) {
                    std::string piece(begin, stop);
                    const float w = font->CalcTextSizeA(runSize, 1e9f, 0.0f, piece.c_str()).x;
                    line.pieces.push_back({std::move(piece), runSize, runColor, w});
                    line.width += w;
                    line.height = std::max(line.height, runSize * kLineSpacing);
                }
                begin = stop;
                if (begin < end) {
                    finish();
                    // The spaces at a wrap would otherwise indent the next line and push its
                    // centred text to the right.
                    while (begin < end && *begin == ' ')
                        ++begin;
                }
            }
        }
        finish();
    }
    return lines;
}

Vector2 UiTextPainter::Measure(const std::string& text, float size, float wrapWidth) const {
    Vector2 extent;
    // The colour has no effect on the size, so any would do.
    for (const Line& l : Lay(text, size, Color::white(), wrapWidth)) {
        extent.x = std::max(extent.x, l.width);
        extent.y += l.height;
    }
    return extent;
}

void UiTextPainter::Draw(ImDrawList& list, const UiRect& box, const std::string& text, float size,
                         Color color, float wrapWidth) const {
    const auto lines = Lay(text, size, color, wrapWidth);
    float total = 0.0f;
    for (const Line& l : lines)
        total += l.height;
    float y = box.centreY() - total * 0.5f;
    for (const Line& l : lines) {
        float x = box.centreX() - l.width * 0.5f;
        for (const Piece& p : l.pieces) {
            // Runs of different sizes share the line's baseline.
            const float drop = (l.height - p.size * kLineSpacing) * 0.8f;
            // With runs of size 20 and 40 the line is 46 high; the small run needs 23, so it drops
            // by (46 - 23) * 0.8 = 18.4 pixels.
            list.AddText(fonts_.For(p.size), p.size, ImVec2(x, y + drop), Pack(p.color), p.text.c_str());
            x += p.width;
        }
        y += l.height;
    }
}

} // namespace gw
