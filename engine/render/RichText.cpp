/*
 * Splits tagged text into lines of runs that share a size and colour. Parse walks the characters
 * with a stack of styles; at each '<' it lets ReadTag push or pop one, and any other character
 * joins the current run under the top style. A tag that fails to parse stays in the text as
 * written.
 */
#include "engine/render/RichText.h"

#include <cstdlib>

namespace gw {
namespace {

// One open tag with the full look in force inside it, so closing a tag is a plain pop.
struct Style {
    std::string tag;
    std::optional<float> size;
    std::optional<Color> color;
};

std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Each step reads the two digits after i: "#FF8000" gives 1, 128/255 (about 0.5) and 0,
        // and alpha stays 1 without a fourth pair.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const std::string pair(v.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(pair.c_str(), &end, 16);
            // Both characters must be used up, so "#GG0000" is refused.
            if (end != pair.c_str() + 2) return std::nullopt;
            channels[i / 2] = static_cast<float>(value) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static const std::pair<std::string_view, Color> kNamed[] = {
        {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
        {"green", Color::green()}, {"blue", Color::blue()},   {"yellow", Color::yellow()},
        {"grey", Color::gray()},   {"gray", Color::gray()},   {"orange", {1.0f, 0.65f, 0.0f}},
    };
    for (const auto& [name, c] : kNamed)
        if (v == name) return c;
    return std::nullopt;
}

// Reads the tag starting at `text[at]` ('<'); false when it is not one we know.
bool ReadTag(std::string_view text, size_t at, std::vector<Style>& styles, size_t& end) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return false;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    end = close + 1;
    if (!body.empty() && body[0] == '/') {
        const std::string_view name = body.substr(1);
        // The first style is the base and is never popped. Only the innermost tag can close, so in
        // "<b><size=20></b>" the "</b>" stays as text.
        if (styles.size() <= 1 || styles.back().tag != name) return false;
        styles.pop_back();
        return true;
    }
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    // Starts from the enclosing style, so a size tag inside a colour tag keeps the colour.
    Style next = styles.back();
    next.tag = std::string(name);
    if (name == "b" || name == "i") {
        if (eq != std::string_view::npos) return false;
    } else if (name == "size") {
        char* stop = nullptr;
        const std::string number(value);
        const float size = std::strtof(number.c_str(), &stop);
        // The whole value must be a number: "12px" fails and the tag shows as text.
        if (number.empty() || stop != number.c_str() + number.size() || size <= 0.0f) return false;
        next.size = size;
    } else if (name == "color") {
        next.color = ParseColor(value);
        if (!next.color) return false;
    } else {
        return false;
    }
    styles.push_back(next);
    return true;
}

} // namespace

std::vector<RichText::Line> RichText::Parse(std::string_view text) {
    std::vector<Line> lines(1);
    std::vector<Style> styles(1);
    auto append = [&](char ch) {
        Line& line = lines.back();
        const Style& s = styles.back();
        // Compares looks, not tags, so <b> and <i> do not split a run.
        if (line.empty() || line.back().size != s.size || line.back().color != s.color)
            line.push_back({std::string(), s.size, s.color});
        line.back().text += ch;
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            // The style stack is left alone, so an open tag carries on over the line break.
            lines.emplace_back();
            ++i;
            continue;
        }
        size_t end = i;
        if (text[i] == '<' && ReadTag(text, i, styles, end)) {
            i = end;
            continue;
        }
        // After a refused tag only the '<' is added here; the rest is scanned as usual, so a valid
        // tag further on still counts.
        append(text[i]);
        ++i;
    }
    return lines;
}

} // namespace gw
