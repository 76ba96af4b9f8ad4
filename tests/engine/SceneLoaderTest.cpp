#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class SceneLoaderTest : public WorldFixture {
  protected:
    // Reads `text` as a scene file and builds it into the world; returns the loader's message.
    std::string Load(const std::string& text) {
        std::string error;
        file = dir.Write("scene.json", text);
        auto scene = SceneFile::Read(file, error);
        if (scene && scene->Instantiate(world, error)) world.ActivatePending();
        return error;
    }

    TempDir dir;
    std::filesystem::path file;
};

// Ids, references forward and backward, a nested child, each reference kind and null.
constexpr const char* kLinkedScene = R"({"name": "Linked", "objects": [
  {"id": 1, "name": "Hub", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Player", "layer": 8,
   "components": [{"type": "Recorder", "fields": {
      "speed": 2.5, "label": "hub", "other": 3, "anchor": 2,
      "peer": {"id": 3, "component": "Recorder"}, "targets": [2, 3, null]}}],
   "children": [{"id": 2, "name": "Arm", "position": [0, 1, 0]}]},
  {"id": 3, "name": "Far", "active": false, "components": [{"type": "Recorder", "fields": {"other": 1}}]}
]})";

TEST_F(SceneLoaderTest, ReferencesByIdResolveToObjectsTransformsAndComponents) {
    ASSERT_EQ(Load(kLinkedScene), "");

    GameObject* hub = world.Find("Hub");
    GameObject* arm = world.Find("Hub/Arm");
    GameObject* far = world.Find("Far");
    ASSERT_TRUE(hub && arm && far);
    const auto* r = hub->GetComponent<Recorder>();
    EXPECT_EQ(r->speed, 2.5f);
    EXPECT_EQ(r->label, "hub");
    EXPECT_EQ(r->other.get(), far);
    EXPECT_EQ(r->anchor.get(), arm->transform());
    EXPECT_EQ(r->peer.get(), far->GetComponent<Recorder>());
    EXPECT_THAT(r->targets, ElementsAre(Ref<GameObject>(arm), Ref<GameObject>(far), Ref<GameObject>()));
    EXPECT_EQ(far->GetComponent<Recorder>()->other.get(), hub);

    EXPECT_EQ(hub->tag, "Player");
    EXPECT_EQ(hub->layer, 8);
    EXPECT_TRUE(VectorNear(arm->transform()->position(), {1.0f, 3.0f, 3.0f}));
    EXPECT_EQ(hub->transform()->localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_FALSE(far->activeSelf());
    EXPECT_THAT(Recorder::log, ElementsAre("Hub.Awake", "Hub.OnEnable"))
        << "the inactive object stays asleep";
}

struct BadScene {
    const char* name;
    std::string text;
    const char* path;
    const char* reason;
};

void PrintTo(const BadScene& c, std::ostream* out) {
    *out << c.name;
}

// A valid scene with one more object (or a whole document) spliced in, so that the loader has
// already created objects, nested ones included, when it meets the bad part.
std::string WithObject(const std::string& object) {
    return R"({"objects": [{"id": 1, "name": "First", "components": [{"type": "Recorder"}],
      "children": [{"id": 2, "name": "Nested", "components": [{"type": "Recorder"}]}]}, )" +
           object + "]}";
}

class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// Bad data is refused whole: the message names the file, the JSON path and the reason, and the
// world holds exactly what it held before (no objects, no hooks run on anything half-read).
TEST_P(BadSceneTest, IsRefusedWithFilePathAndReasonAndLeavesNothingBehind) {
    GameObject* keeper = MakeRecorder("Keeper");
    StepFrames(1);
    Recorder::log.clear();

    const std::string error = Load(GetParam().text);

    EXPECT_THAT(error, StartsWith(file.string() + ": " + GetParam().path + ": "));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0].get(), keeper);
    StepFrames(1);
    EXPECT_THAT(Recorder::log, ElementsAre("Keeper.FixedUpdate", "Keeper.Update", "Keeper.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadScene{"NotJson", R"({"objects": [ {"name": "A"} )", "/", "parse error"},
        BadScene{"NotAScene", R"(["objects"])", "/", "\"objects\" array"},
        BadScene{"UnknownType", WithObject(R"({"name": "B", "components": [{"type": "NoSuchThing"}]})"),
                 "/objects/1/components/0/type", "unknown component type \"NoSuchThing\""},
        BadScene{
            "UnknownTypeInChild",
            WithObject(R"({"name": "B", "children": [{"name": "C", "components": [{"type": "Nope"}]}]})"),
            "/objects/1/children/0/components/0/type", "unknown component type \"Nope\""},
        BadScene{"UnknownField",
                 WithObject(R"({"name": "B", "components": [{"type": "Recorder", "fields": {"sped": 1}}]})"),
                 "/objects/1/components/0/fields/sped", "\"Recorder\" has no field \"sped\""},
        BadScene{"UnknownObjectKey", WithObject(R"({"name": "B", "colour": "red"})"), "/objects/1/colour",
                 "unknown key \"colour\""},
        BadScene{
            "UnknownId",
            WithObject(R"({"name": "B", "components": [{"type": "Recorder", "fields": {"other": 42}}]})"),
            "/objects/1/components/0/fields/other", "unknown object id 42"},
        BadScene{"UnknownIdInArray",
                 WithObject(
                     R"({"name": "B", "components": [{"type": "Recorder", "fields": {"targets": [1, 7]}}]})"),
                 "/objects/1/components/0/fields/targets/1", "unknown object id 7"},
        BadScene{"DuplicateId", WithObject(R"({"id": 2, "name": "B"})"), "/objects/1/id", "duplicate id 2"},
        BadScene{"ReferenceToAnUnknownComponentType",
                 WithObject(R"({"name": "B", "components": [{"type": "Recorder",
                     "fields": {"peer": {"id": 1, "component": "NoSuchThing"}}}]})"),
                 "/objects/1/components/0/fields/peer/component", "unknown component type \"NoSuchThing\""},
        BadScene{"ReferenceToAnAbsentComponent",
                 WithObject(R"({"id": 3, "name": "B", "components": [{"type": "Recorder",
                     "fields": {"peer": {"id": 4}}}]}, {"id": 4, "name": "Bare"})"),
                 "/objects/1/components/0/fields/peer", "no component"},
        BadScene{"NumberWhereTextBelongs",
                 WithObject(R"({"name": "B", "components": [{"type": "Recorder", "fields": {"label": 5}}]})"),
                 "/objects/1/components/0/fields/label", "expected a string"},
        BadScene{
            "TextWhereNumberBelongs",
            WithObject(R"({"name": "B", "components": [{"type": "Recorder", "fields": {"speed": "fast"}}]})"),
            "/objects/1/components/0/fields/speed", "expected a number"},
        BadScene{"TextInsideAPosition", WithObject(R"({"name": "B", "position": [1, "up", 3]})"),
                 "/objects/1/position/1", "expected a number"},
        BadScene{"TextWhereAnIdBelongs",
                 WithObject(
                     R"({"name": "B", "components": [{"type": "Recorder", "fields": {"other": "First"}}]})"),
                 "/objects/1/components/0/fields/other", "object id"},
        BadScene{"NameThatIsNotText", WithObject(R"({"name": 12})"), "/objects/1/name", "expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
