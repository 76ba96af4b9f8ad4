#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/UiLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// An interface built in code on a world of its own, laid out with a stand-in font whose letters
// are half as wide as they are tall and whose lines are 1.2 sizes high.
class UiFixture : public WorldTestBase {
  protected:
    UiFixture() { canvas = world.CreateGameObject("Canvas"); }

    static Vector2 Measure(const std::string& text, float size, float) {
        return {0.5f * size * static_cast<float>(text.size()), 1.2f * size};
    }

    // An element at `pos` (reference pixels, relative to its parent); a size of 0 leaves the
    // scale at 1 x 1, which asks the layout to size it.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size = {}) {
        GameObject* o = world.CreateGameObject(name, (parent ? parent : canvas)->transform());
        o->transform()->set_localPosition({pos.x, pos.y, 0.0f});
        if (size.x > 0.0f) o->transform()->set_localScale({size.x, size.y, 1.0f});
        return o;
    }
    GameObject* Panel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size = {}) {
        GameObject* o = Element(name, parent, pos, size);
        o->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 0.9f};
        return o;
    }
    GameObject* ButtonWith(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                           int& clicks) {
        GameObject* o = Panel(name, parent, pos, size);
        o->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return o;
    }
    static Text* Label(GameObject* o, const std::string& text, int size) {
        Text* t = o->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        return t;
    }

    void Lay(int width = 1280, int height = 720) {
        world.ActivatePending();
        layout.Build(world, width, height, &UiFixture::Measure);
    }
    UiRect RectOf(const GameObject* o) const {
        const UiLayout::Element* e = layout.Find(o);
        EXPECT_NE(e, nullptr) << "not laid out";
        return e ? e->rect : UiRect{};
    }

    GameObject* canvas = nullptr;
    UiLayout layout;
};

// Window rectangles compared to a tenth of a pixel.
inline void ExpectRect(const UiRect& r, float cx, float cy, float w, float h) {
    EXPECT_NEAR(r.centreX(), cx, 0.1f);
    EXPECT_NEAR(r.centreY(), cy, 0.1f);
    EXPECT_NEAR(r.width, w, 0.1f);
    EXPECT_NEAR(r.height, h, 0.1f);
}

} // namespace gw::test
