/*
 * Draws the simulated network's banners and full-screen ad as labelled boxes and turns presses on
 * them into network commands. Draw reads the network's screen state, paints it and rebuilds the
 * list of pressable spots; Press searches that list, so it answers for the ads as last drawn.
 * Strips places the banners by the same rule but asks the network itself, so it needs no Draw
 * before it. Banner sizes come in reference units and are multiplied by the scale to get window
 * pixels.
 */
#include "app/window/AdScreen.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/Input.h"
#include "engine/render/UiTextPainter.h"
#include "kits/adsdk/AdNetwork.h"

namespace gw {
namespace {

// Each position is worked out from the space left over: a 320 wide banner in an 800 wide window
// starts at 240 when centred and at 480 on the right.
UiRect Place(AdPosition p, float w, float h, float width, float height) {
    const float left = 0.0f, centreX = (width - w) * 0.5f, right = width - w;
    const float top = 0.0f, centreY = (height - h) * 0.5f, bottom = height - h;
    switch (p) {
    case AdPosition::Top:
        return {centreX, top, w, h};
    case AdPosition::Bottom:
        return {centreX, bottom, w, h};
    case AdPosition::TopLeft:
        return {left, top, w, h};
    case AdPosition::TopRight:
        return {right, top, w, h};
    case AdPosition::BottomLeft:
        return {left, bottom, w, h};
    case AdPosition::BottomRight:
        return {right, bottom, w, h};
    case AdPosition::Center:
        break;
    }
    return {centreX, centreY, w, h};
}

void Box(ImDrawList& list, const UiRect& r, ImU32 fill, ImU32 edge, float rounding) {
    list.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, fill, rounding);
    list.AddRect({r.x, r.y}, {r.right(), r.bottom()}, edge, rounding, 0, 2.0f);
}

} // namespace

void AdScreen::Strips(float width, float height, float scale, float& top, float& bottom) {
    top = bottom = 0.0f;
    // Has to come before ResolvedWidth() is asked below. A window 1920 pixels wide at scale 1.5
    // counts as 1280 units; scale must not be zero.
    AdSize::SetScreen(static_cast<int>(width / scale), static_cast<int>(height / scale));
    for (const AdNetwork::ScreenBanner& b : AdNetwork::Instance().Screen().banners) {
        const UiRect r = Place(b.position, static_cast<float>(b.size.ResolvedWidth()) * scale,
                               static_cast<float>(b.size.height()) * scale, width, height);
        // Banners on the same edge overlap rather than stack, so the deepest one counts: heights
        // of 75 and 100 at the top reserve 100.
        if (r.centreY() < height * 0.5f)
            top = std::max(top, r.bottom());
        else
            bottom = std::max(bottom, height - r.y);
    }
}

void AdScreen::Draw(ImDrawList& list, const UiTextPainter& text, float width, float height, float scale) {
    // Starts afresh on each draw, so an ad that has left the screen can no longer be pressed.
    spots_.clear();
    // The SDK sizes full-width banners against the screen in its own units, our reference pixels.
    AdSize::SetScreen(static_cast<int>(width / scale), static_cast<int>(height / scale));
    const AdNetwork::ScreenState screen = AdNetwork::Instance().Screen();
    fullScreenUnit_ = screen.fullScreenUnit;
    for (const AdNetwork::ScreenBanner& b : screen.banners) {
        const float w = static_cast<float>(b.size.ResolvedWidth()) * scale;
        const float h = static_cast<float>(b.size.height()) * scale;
        const UiRect r = Place(b.position, w, h, width, height);
        Box(list, r, IM_COL32(250, 250, 245, 240), IM_COL32(60, 120, 220, 255), 0.0f);
        // The label shrinks with a low banner: at scale 1 a height of 50 gives size 18, a height
        // of 30 gives 15.
        text.Draw(list, r, "Test ad  " + b.size.ToString(), std::min(18.0f * scale, h * 0.5f),
                  {0.15f, 0.3f, 0.6f, 1.0f}, w);
        spots_.push_back({r, {"click", b.adUnitId}});
    }
    if (fullScreenUnit_.empty()) return;
    list.AddRectFilled({0, 0}, {width, height}, IM_COL32(12, 14, 20, 245));
    const UiRect body = UiRect::Centred(width * 0.5f, height * 0.45f, 760.0f * scale, 360.0f * scale);
    Box(list, body, IM_COL32(245, 245, 240, 255), IM_COL32(60, 120, 220, 255), 12.0f * scale);
    text.Draw(list, body, "Test ad\n" + fullScreenUnit_ + "\n(press to visit the advertiser)", 30.0f * scale,
              {0.12f, 0.2f, 0.45f, 1.0f}, body.width - 40.0f * scale);
    // The two buttons sit side by side: at scale 1 their centres are 340 apart and each is 300
    // wide, leaving a gap of 40.
    const UiRect watched =
        UiRect::Centred(width * 0.5f - 170.0f * scale, height * 0.82f, 300.0f * scale, 64.0f * scale);
    const UiRect close =
        UiRect::Centred(width * 0.5f + 170.0f * scale, height * 0.82f, 300.0f * scale, 64.0f * scale);
    Box(list, watched, IM_COL32(245, 178, 30, 255), IM_COL32(120, 80, 10, 255), 8.0f * scale);
    Box(list, close, IM_COL32(80, 86, 100, 255), IM_COL32(30, 30, 40, 255), 8.0f * scale);
    text.Draw(list, watched, "WATCHED TO THE END", 22.0f * scale, {0.08f, 0.08f, 0.08f, 1.0f}, watched.width);
    text.Draw(list, close, "CLOSE AD", 22.0f * scale, Color::white(), close.width);
    // A reward is earned only by a rewarded ad; the network says no to others and the ad closes.
    spots_.push_back({body, {"click"}});
    // Added after the body and the banners, because Press takes the last matching spot.
    spots_.push_back({watched, {"reward"}});
    spots_.push_back({close, {"close"}});
}

bool AdScreen::Press(float x, float y) {
    // Later spots lie on top of earlier ones.
    for (auto it = spots_.rbegin(); it != spots_.rend(); ++it) {
        if (!it->rect.Contains(x, y)) continue;
        std::string line = "ad";
        for (const std::string& word : it->action)
            line += " " + word;
        // Written down as the script line that would repeat the press, such as "ad reward", before
        // the network acts on it.
        Input::Record(line);
        // Pressing the reward button stands for two actions, recorded in the order they are issued
        // below: reward, then close.
        if (it->action.front() == "reward") Input::Record("ad close");
        // Held until the return, so it covers both commands; the Record calls have to come before
        // it.
        Input::Quiet quiet;
        AdNetwork::Instance().Command(it->action);
        if (it->action.front() == "reward") AdNetwork::Instance().Command({"close"});
        return true;
    }
    // A press that hits no spot is still swallowed while a full-screen ad is up.
    return fullScreen();
}

} // namespace gw
