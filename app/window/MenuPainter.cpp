/*
 * Paints the menu elements that need more than a plain image: the backdrop's shading, the loading
 * screen, star markers and the parts of mission tiles. Draw recognises an element by its name, its
 * parent and its components, tries the special cases in turn, and returns false for whatever it
 * does not handle. For a tile's number it also reads the mission from the tile's name, has
 * MachineOf turn that into a machine, and has DrawMachine paint the icon. Small icons are given as
 * fractions of a box, while the large excavator comes from a table of shapes fitted to its box.
 */
#include "app/window/MenuPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/UiTextPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/MissionTable.h"

namespace gw {
namespace {

constexpr std::string_view kTilePrefix = "Mission ";
const ImU32 kLockedInk = IM_COL32(185, 190, 200, 255);
const ImU32 kNewest = IM_COL32(60, 220, 90, 255);

const GameObject* Child(const GameObject& o, std::string_view name) {
    const Transform* t = o.transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// The tile's mission (0-based) when `o` is a mission tile, else -1.
int TileMission(const GameObject& o) {
    // A mission tile must pass all three tests: the name's prefix, a Button, and a child called
    // Number. Other objects that merely share the prefix are turned away before any parsing.
    if (o.name.rfind(kTilePrefix, 0) != 0 || !o.GetComponent<Button>() || !Child(o, "Number")) return -1;
    // stoi throws when no digits follow the prefix or the number overflows an int, and both end as
    // -1. "Mission 12" gives 11, and "Mission 0" gives -1, which callers also read as no mission.
    try {
        return std::stoi(o.name.substr(kTilePrefix.size())) - 1;
    } catch (...) {
        return -1;
    }
}

const GameObject* Parent(const GameObject& o) {
    return o.transform()->parent() ? o.transform()->parent()->gameObject() : nullptr;
}

// Corners are fractions of the box with y running down, so 0,0 is its top left and 1,1 its bottom
// right. The same numbers therefore serve at every tile size.
void Rect(ImDrawList& list, const UiRect& b, float x0, float y0, float x1, float y1, ImU32 c) {
    list.AddRectFilled({b.x + x0 * b.width, b.y + y0 * b.height}, {b.x + x1 * b.width, b.y + y1 * b.height},
                       c);
}
// The radius is scaled by the box's height alone, so wheels stay round in a box that is wider than
// it is tall. Line takes its thickness from the height too, but never goes under one pixel.
void Wheel(ImDrawList& list, const UiRect& b, float x, float y, float r, ImU32 c) {
    list.AddCircleFilled({b.x + x * b.width, b.y + y * b.height}, r * b.height, c, 12);
}
void Line(ImDrawList& list, const UiRect& b, float x0, float y0, float x1, float y1, float w, ImU32 c) {
    list.AddLine({b.x + x0 * b.width, b.y + y0 * b.height}, {b.x + x1 * b.width, b.y + y1 * b.height}, c,
                 std::max(w * b.height, 1.0f));
}

// The loading screen's excavator, side on and facing right with its bucket curled in, as the
// consent tool's splash draws it: a shape list 516 x 240 units (x right, y down from the rams'
// top at -20), so it reads as a crawler excavator at any size where the tiles' six-piece icon
// would look crude.
struct Shape {
    // The kind decides how the points are read: a polygon takes them as its outline and ignores
    // width, a bar runs from the first to the second, and a disc is centred on the first.
    enum Kind { kPoly, kBar, kDisc } kind;
    enum Ink { kBody, kRail, kRoller, kRam, kGlass, kStripe } ink;
    float width; // a bar's thickness, a disc's radius
    // The list does not own its points. They live as long as the table because each shape is
    // brace-initialised in place there; giving an existing Shape a new braced list would leave it
    // pointing at a dead array.
    std::initializer_list<ImVec2> points;
};
// Painted from first to last, so order is depth: the glass must follow the cab body it sits on,
// and the door pillar must follow the glass.
const Shape kExcavatorShapes[] = {
    {Shape::kPoly, Shape::kRail, 0, {{26, 170}, {302, 170}, {302, 218}, {26, 218}}}, // the track's side
    {Shape::kDisc, Shape::kRail, 24, {{26, 194}}},
    {Shape::kDisc, Shape::kRail, 24, {{302, 194}}},
    {Shape::kDisc, Shape::kRoller, 15, {{30, 194}}}, // idler and sprocket
    {Shape::kDisc, Shape::kRoller, 15, {{298, 194}}},
    {Shape::kDisc, Shape::kRoller, 9, {{76, 204}}}, // the rollers under it
    {Shape::kDisc, Shape::kRoller, 9, {{120, 204}}},
    {Shape::kDisc, Shape::kRoller, 9, {{164, 204}}},
    {Shape::kDisc, Shape::kRoller, 9, {{208, 204}}},
    {Shape::kDisc, Shape::kRoller, 9, {{252, 204}}},
    {Shape::kPoly, Shape::kRail, 0, {{4, 162}, {324, 162}, {324, 170}, {4, 170}}},     // its top run
    {Shape::kPoly, Shape::kRail, 0, {{104, 148}, {244, 148}, {244, 162}, {104, 162}}}, // the slewing ring
    // The upper: counterweight rounded at the back, the hood, then the cab at the front.
    {Shape::kPoly, Shape::kBody, 0, {{22, 148}, {16, 112}, {34, 94}, {264, 90}, {276, 124}, {270, 148}}},
    {Shape::kPoly, Shape::kStripe, 0, {{44, 102}, {154, 102}, {154, 108}, {44, 108}}},
    {Shape::kPoly, Shape::kBody, 0, {{176, 92}, {178, 22}, {230, 22}, {256, 56}, {256, 92}}},
    {Shape::kPoly, Shape::kGlass, 0, {{186, 86}, {188, 32}, {224, 32}, {246, 60}, {246, 86}}},
    {Shape::kPoly, Shape::kBody, 0, {{212, 32}, {217, 32}, {217, 86}, {212, 86}}}, // the door pillar
    // Boom up and forward in two runs, the stick down to the bucket, and the rams along them.
    {Shape::kBar, Shape::kBody, 34, {{256, 124}, {332, 30}}},
    {Shape::kBar, Shape::kBody, 30, {{328, 34}, {416, 4}}},
    {Shape::kDisc, Shape::kBody, 17, {{416, 6}}},
    {Shape::kBar, Shape::kBody, 22, {{416, 6}, {474, 138}}},
    {Shape::kBar, Shape::kRam, 9, {{264, 138}, {308, 84}}},
    {Shape::kBar, Shape::kRam, 8, {{344, 16}, {404, -18}}},
    {Shape::kBar, Shape::kRam, 7, {{426, -10}, {480, 112}}},
    // The bucket, curled, its teeth toward the track.
    {Shape::kPoly, Shape::kBody, 0, {{462, 132}, {496, 130}, {514, 160}, {504, 194}, {474, 206}, {464, 166}}},
    {Shape::kPoly, Shape::kBody, 0, {{474, 206}, {452, 192}, {464, 166}}},
    {Shape::kPoly, Shape::kBody, 0, {{454, 186}, {456, 194}, {442, 190}}},
    {Shape::kPoly, Shape::kBody, 0, {{457, 190}, {459, 198}, {445, 194}}},
    {Shape::kPoly, Shape::kBody, 0, {{460, 194}, {462, 202}, {448, 198}}},
};

void DrawExcavator(ImDrawList& list, const UiRect& b, ImU32 body) {
    constexpr float kUnitsX = 516.0f, kUnitsY = 240.0f, kTop = -20.0f;
    // Fitted into the box at its own proportions, centred.
    const float unit = std::min(b.width / kUnitsX, b.height / kUnitsY);
    // In a box 414 x 180 the height decides: min(414 / 516, 180 / 240) is 0.75, so the drawing is
    // 387 wide and is left 13.5 spare on either side.
    const ImVec2 at{b.centreX() - kUnitsX * unit * 0.5f, b.centreY() - kUnitsY * unit * 0.5f};
    // Taking kTop away moves y = -20 to the top of the drawing, which keeps the raised rams inside
    // the box.
    const auto place = [&](ImVec2 p) { return ImVec2{at.x + p.x * unit, at.y + (p.y - kTop) * unit}; };
    for (const Shape& s : kExcavatorShapes) {
        const ImU32 ink = s.ink == Shape::kBody     ? body
                          : s.ink == Shape::kRail   ? IM_COL32(84, 86, 92, 255)
                          : s.ink == Shape::kRoller ? IM_COL32(150, 152, 158, 255)
                          : s.ink == Shape::kRam    ? IM_COL32(190, 190, 196, 255)
                          : s.ink == Shape::kGlass  ? IM_COL32(150, 200, 230, 255)
                                                    : IM_COL32(40, 40, 44, 255);
        const ImVec2* p = s.points.begin();
        if (s.kind == Shape::kDisc) {
            list.AddCircleFilled(place(p[0]), s.width * unit, ink, 24);
        } else if (s.kind == Shape::kBar) {
            list.AddLine(place(p[0]), place(p[1]), ink, std::max(s.width * unit, 1.0f));
        } else {
            // Room for eight points, and the longest outline in the table has six. A shape with
            // more than eight would write past the end, so enlarge this array before adding one.
            ImVec2 placed[8];
            size_t n = 0;
            for (const ImVec2& q : s.points)
                placed[n++] = place(q);
            // This call fills convex outlines only, which is why the bucket's lip and teeth are
            // separate polygons rather than one notched outline.
            list.AddConvexPolyFilled(placed, static_cast<int>(n), ink);
        }
    }
}

// The body is pushed down by 0.2 of the size to leave room for the shackle, so that the two
// together sit roughly centred on cy: from about 0.57 of the size above it to 0.575 below.
void Padlock(ImDrawList& list, float cx, float cy, float size, ImU32 c) {
    const float w = size, h = size * 0.75f;
    list.AddRectFilled({cx - w / 2, cy - h / 2 + size * 0.2f}, {cx + w / 2, cy + h / 2 + size * 0.2f}, c,
                       size * 0.12f);
    // The arc is centred on the body's top edge. With y running down, the angles from pi to two pi
    // trace the upper half of the circle.
    list.PathArcTo({cx, cy - h / 2 + size * 0.2f}, w * 0.32f, 3.14159f, 6.28318f, 12);
    list.PathStroke(c, 0, std::max(size * 0.14f, 1.5f));
}

} // namespace

MenuPainter::Machine MenuPainter::MachineOf(int mission) {
    // Missions outside the table yield None, so the index below is always in range.
    if (mission < 0 || static_cast<size_t>(mission) >= kMissionTableSize) return Machine::None;
    const MissionSetup& m = Missions()[static_cast<size_t>(mission)];
    switch (m.controlled) {
    case Role::Tractor: {
        // The controlled role alone cannot tell a lone tractor from one with a trailer, so the
        // roles the mission shows are searched for a trailer.
        const bool trailer = std::any_of(m.shown.begin(), m.shown.end(),
                                         [](const Shown& s) { return s.role == Role::Trailer; });
        return trailer ? Machine::TractorTrailer : Machine::Tractor;
    }
    case Role::Trailer:
        return Machine::TractorTrailer;
    case Role::Truck:
        return Machine::Truck;
    case Role::Excavator:
        return Machine::Excavator;
    case Role::Loader:
        return Machine::Loader;
    case Role::BigTruck:
    case Role::BigTruckLoader:
    case Role::BigTruckTruck:
    case Role::BigTruckExcavator:
    case Role::BigTruckForklift:
        return Machine::BigTruck;
    case Role::Forklift:
        return Machine::Forklift;
    default:
        return Machine::None;
    }
}

// The given colour paints the machine's main parts, while tyres, tracks and some attachments keep
// a fixed dark ink. Wheels come after the bodies so that they overlap them.
void MenuPainter::DrawMachine(ImDrawList& list, Machine machine, const UiRect& b, unsigned colour) {
    const ImU32 c = colour, dark = IM_COL32(30, 30, 34, 255);
    switch (machine) {
    case Machine::Excavator:
        Rect(list, b, 0.05f, 0.80f, 0.60f, 0.95f, dark);
        Rect(list, b, 0.08f, 0.55f, 0.55f, 0.80f, c);
        Rect(list, b, 0.12f, 0.25f, 0.34f, 0.55f, c);
        Line(list, b, 0.45f, 0.58f, 0.70f, 0.12f, 0.10f, c);
        Line(list, b, 0.70f, 0.12f, 0.90f, 0.55f, 0.08f, c);
        Rect(list, b, 0.82f, 0.55f, 0.98f, 0.72f, dark);
        break;
    case Machine::Truck:
        Rect(list, b, 0.05f, 0.30f, 0.65f, 0.75f, c);
        Rect(list, b, 0.68f, 0.40f, 0.95f, 0.75f, c);
        Wheel(list, b, 0.22f, 0.82f, 0.13f, dark);
        Wheel(list, b, 0.78f, 0.82f, 0.13f, dark);
        break;
    case Machine::BigTruck:
        Rect(list, b, 0.02f, 0.50f, 0.74f, 0.68f, c);
        Rect(list, b, 0.76f, 0.30f, 0.98f, 0.70f, c);
        for (float x : {0.12f, 0.30f, 0.62f, 0.86f})
            Wheel(list, b, x, 0.80f, 0.11f, dark);
        break;
    case Machine::Loader:
        Rect(list, b, 0.20f, 0.45f, 0.75f, 0.75f, c);
        Rect(list, b, 0.42f, 0.20f, 0.65f, 0.45f, c);
        Line(list, b, 0.25f, 0.50f, 0.05f, 0.70f, 0.08f, c);
        Rect(list, b, 0.00f, 0.62f, 0.14f, 0.86f, dark);
        Wheel(list, b, 0.32f, 0.80f, 0.15f, dark);
        Wheel(list, b, 0.68f, 0.80f, 0.15f, dark);
        break;
    case Machine::Forklift:
        Rect(list, b, 0.30f, 0.45f, 0.85f, 0.78f, c);
        Rect(list, b, 0.45f, 0.15f, 0.70f, 0.45f, c);
        Line(list, b, 0.25f, 0.05f, 0.25f, 0.85f, 0.07f, dark);
        Line(list, b, 0.02f, 0.85f, 0.25f, 0.85f, 0.07f, dark);
        Wheel(list, b, 0.40f, 0.83f, 0.12f, dark);
        Wheel(list, b, 0.75f, 0.83f, 0.12f, dark);
        break;
    case Machine::Tractor:
    case Machine::TractorTrailer: {
        // With a trailer, the tractor is squeezed into the right 60% of the box: its body,
        // normally 0.10 to 0.90, becomes 0.46 to 0.94. The trailer fills the left 36%. Wheel radii
        // follow the height, so they do not shrink with it.
        const float off = machine == Machine::TractorTrailer ? 0.40f : 0.0f;
        const float w = machine == Machine::TractorTrailer ? 0.6f : 1.0f;
        Rect(list, b, off + 0.10f * w, 0.45f, off + 0.90f * w, 0.70f, c);
        Rect(list, b, off + 0.50f * w, 0.15f, off + 0.85f * w, 0.45f, c);
        Wheel(list, b, off + 0.72f * w, 0.75f, 0.22f, dark);
        Wheel(list, b, off + 0.22f * w, 0.82f, 0.14f, dark);
        if (machine == Machine::TractorTrailer) {
            Rect(list, b, 0.0f, 0.40f, 0.36f, 0.70f, c);
            Wheel(list, b, 0.18f, 0.82f, 0.13f, dark);
        }
        break;
    }
    case Machine::None:
        break;
    }
}

// True means the element is dealt with, even where nothing was painted for it; false means it was
// not handled here.
bool MenuPainter::Draw(ImDrawList& list, const UiLayout::Element& e, float scale) const {
    const GameObject& o = *e.object;
    const GameObject* parent = Parent(o);
    // Requiring an Image here is what lets the background branch read its colour without a null
    // check.
    const bool onMenu = parent && parent->name == "MenuCanvas" && o.GetComponent<Image>();
    if (onMenu && liveBackdrop && o.name == "Background") {
        // The site shows through on the left; the buttons' side and the title's band are shaded in
        // the background's colour, so their text keeps its contrast over sky and ground.
        const Color c = o.GetComponent<Image>()->color;
        const UiRect& r = e.rect;
        const ImU32 dark = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, 0.72f));
        // Shares the dark ink's red, green and blue, so across the gradient only the opacity
        // changes and no other tint creeps in.
        const ImU32 clear = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, 0.0f));
        // From the window's top, so a banner's strip above the layout is shaded alike.
        const float from = r.x + r.width * 0.36f, to = r.x + r.width * 0.46f, top = 0.0f;
        // Corner colours go clockwise from the top left, so clear, dark, dark, clear fades from
        // left to right. On a layout 1600 wide starting at 0, the fade runs from 576 to 736 and
        // the rest is evenly dark.
        list.AddRectFilledMultiColor({from, top}, {to, r.bottom()}, clear, dark, dark, clear);
        list.AddRectFilled({to, top}, {r.right(), r.bottom()}, dark);
        // Fades downwards over the top 24% of the layout. It stops where the solid shade begins,
        // as overlapping that would darken it twice.
        list.AddRectFilledMultiColor({r.x, top}, {to, r.y + r.height * 0.24f}, dark, dark, clear, clear);
        return true;
    }
    // Only a Machine object without children gets the drawing; one with parts of its own falls
    // through to the tests below.
    if (onMenu && o.name == "Machine" && !o.transform()->childCount()) {
        if (liveBackdrop) return true; // the real one is at work there
        const float size = 180.0f * scale;
        DrawExcavator(list, UiRect::Centred(e.rect.centreX(), e.rect.centreY(), size * 2.3f, size),
                      IM_COL32(245, 190, 30, 255));
        return true;
    }
    // The main menu's wait after Play is the loading screen from its first frame: the machine and
    // a bar that keeps moving, under the overlay's own "Loading..." label.
    if (o.name == "LoadingOverlay" && parent && parent->name == "MenuCanvas" && o.GetComponent<Image>()) {
        const Color c = o.GetComponent<Image>()->color;
        const UiRect& r = e.rect;
        list.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()},
                           ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)));
        const float size = 160.0f * scale;
        DrawExcavator(list, UiRect::Centred(r.centreX(), r.centreY() - 40.0f * scale, size * 2.3f, size),
                      IM_COL32(245, 190, 30, 255));
        const UiRect bar =
            UiRect::Centred(r.centreX(), r.centreY() + 120.0f * scale, 600.0f * scale, 24.0f * scale);
        list.AddRectFilled({bar.x, bar.y}, {bar.right(), bar.bottom()}, IM_COL32(50, 56, 68, 255),
                           bar.height * 0.5f);
        // The remainder is taken in double before narrowing, so the motion stays smooth however
        // large the clock grows. One sweep lasts 1 / 0.6, about 1.67 seconds.
        const float phase = static_cast<float>(std::fmod(Time::unscaledTimeAsDouble * 0.6, 1.0));
        // The moving piece is a quarter of the bar and starts wholly off its left end, leaving
        // wholly off the right, so the wrap is not seen. With a bar 600 wide it starts at -150 and
        // ends at 600.
        const float x0 = bar.x + (bar.width * 1.25f) * phase - bar.width * 0.25f;
        // Clipped to the bar at both ends: at phase 0.9 the piece begins at 525, and only 75 of
        // its 150 units are drawn.
        list.AddRectFilled({std::max(x0, bar.x), bar.y},
                           {std::min(x0 + bar.width * 0.25f, bar.right()), bar.bottom()},
                           IM_COL32(245, 178, 30, 255), bar.height * 0.5f);
        return true;
    }
    // The round markers of the mode strip: stars rather than bare squares.
    if (o.name.rfind("Flare ", 0) == 0 && parent && parent->name == "ModeStrip" && o.GetComponent<Image>()) {
        const Color c = o.GetComponent<Image>()->color;
        const ImU32 colour = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
        const float outer = std::min(e.rect.width, e.rect.height) * 0.6f, inner = outer * 0.45f;
        ImVec2 points[10];
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and steps 36 degrees, with even points on the outer radius and
            // odd ones on the inner, which gives five tips.
            const float a = -1.5708f + static_cast<float>(i) * 0.6283f;
            const float radius = i % 2 ? inner : outer;
            points[i] = {e.rect.centreX() + radius * std::cos(a), e.rect.centreY() + radius * std::sin(a)};
        }
        // A star is not convex, so it is built from triangles that meet at the centre, two for
        // each tip. Adding 9 modulo 10 steps back one point, taking tip 0 to point 9. The comma
        // joins both calls into the loop's single statement; with a semicolon instead, the second
        // would fall outside the loop.
        for (int i = 0; i < 10; i += 2)
            list.AddTriangleFilled({e.rect.centreX(), e.rect.centreY()}, points[(i + 9) % 10], points[i],
                                   colour),
                list.AddTriangleFilled({e.rect.centreX(), e.rect.centreY()}, points[i], points[i + 1],
                                       colour);
        return true;
    }
    // The tile itself is drawn as any button (pressed, chosen); its parts are drawn here.
    const int mission = parent ? TileMission(*parent) : -1;
    if (mission < 0) return false;
    // The parts are placed from the tile's own rectangle, not from theirs, so without a layout, or
    // a tile in it, they are left unhandled.
    const UiLayout::Element* tile = layout ? layout->Find(parent) : nullptr;
    if (!tile) return false;
    const UiRect& r = tile->rect;
    const GameObject* lock = Child(*parent, "Lock");
    // The Lock child's active flag is the tile's locked state, and it greys both the number and
    // the icon below.
    const bool locked = lock && lock->activeSelf();
    if (o.name == "Newest") {
        // Inside the tile, so the white ring of the keyboard's choice still shows round it.
        const float g = 3.0f * scale;
        list.AddRect({r.x + g, r.y + g}, {r.right() - g, r.bottom() - g}, kNewest, 6.0f * scale, 0,
                     3.0f * scale);
        return true;
    }
    if (o.name == "Lock") {
        Padlock(list, r.right() - r.width * 0.2f, r.y + r.height * 0.70f, r.height * 0.22f, kLockedInk);
        return true;
    }
    if (o.name != "Number") return false;
    const Text* number = o.GetComponent<Text>();
    // The number takes the upper 55% of the tile and the icon a row from 58% to 92%. The icon
    // spans 12% to 62% of the width, which leaves the lower right for the padlock centred at 80%.
    const UiRect top{r.x, r.y + 2.0f * scale, r.width, r.height * 0.55f};
    if (number)
        text_.Draw(list, top, number->text, static_cast<float>(number->fontSize) * 0.8f * scale,
                   locked ? Color{0.73f, 0.75f, 0.8f, 1.0f} : Color{0.08f, 0.08f, 0.08f, 1.0f}, top.width);
    const UiRect icon{r.x + r.width * 0.12f, r.y + r.height * 0.58f, r.width * 0.5f, r.height * 0.34f};
    // The icon has no element of its own and is painted along with Number, even if that object
    // carries no Text. A mission with no known machine simply leaves the space empty.
    DrawMachine(list, MachineOf(mission), icon,
                locked ? IM_COL32(150, 156, 168, 255) : IM_COL32(40, 40, 44, 255));
    return true;
}

} // namespace gw
