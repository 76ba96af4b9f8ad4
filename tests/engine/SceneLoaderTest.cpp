/*
 * Feeds JSON scenes to the loader and checks both outcomes: a good scene becomes linked, activated
 * objects, while a bad one is refused with a message and leaves the world as it was. Each test
 * goes through Load, which writes the text to a file, reads it into a SceneFile, instantiates that
 * into the fixture's world and activates it; an empty message means success. Recorder's shared log
 * shows which hooks ran, and the bad scenes form one table run through a single parameterised
 * test.
 */
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/terrain/Terrain.h"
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
        // Both steps report into this one string, so it stays empty only if neither of them
        // refused the scene.
        std::string error;
        file = dir.Write("scene.json", text);
        auto scene = SceneFile::Read(file, error);
        // Activation is reached only when reading and instantiating both succeed, so objects from
        // a refused scene are not activated here.
        if (scene && scene->Instantiate(world, error)) world.ActivatePending();
        return error;
    }

    TempDir dir;
    // Kept after Load because refusal messages begin with this path.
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
    // The checks below dereference all three pointers, so the test has to stop here if one is
    // null.
    ASSERT_TRUE(hub && arm && far);
    const auto* r = hub->GetComponent<Recorder>();
    EXPECT_EQ(r->speed, 2.5f);
    EXPECT_EQ(r->label, "hub");
    // Hub points forward to id 3, which stands later in the text, and Far points back to id 1, so
    // a reference cannot simply be looked up among the objects read before it.
    EXPECT_EQ(r->other.get(), far);
    // The file holds a plain object id, 2; the field's type, Ref<Transform>, makes it resolve to
    // that object's transform.
    EXPECT_EQ(r->anchor.get(), arm->transform());
    EXPECT_EQ(r->peer.get(), far->GetComponent<Recorder>());
    // The null entry keeps its place as an empty Ref instead of being dropped from the list.
    EXPECT_THAT(r->targets, ElementsAre(Ref<GameObject>(arm), Ref<GameObject>(far), Ref<GameObject>()));
    EXPECT_EQ(far->GetComponent<Recorder>()->other.get(), hub);

    EXPECT_EQ(hub->tag, "Player");
    EXPECT_EQ(hub->layer, 8);
    // Hub stands at (1, 2, 3) and Arm is offset by (0, 1, 0), which Hub's yaw of 90 leaves
    // unchanged, so Arm ends at (1, 3, 3).
    EXPECT_TRUE(VectorNear(arm->transform()->position(), {1.0f, 3.0f, 3.0f}));
    EXPECT_EQ(hub->transform()->localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_FALSE(far->activeSelf());
    // Arm carries no Recorder, and no frame is stepped here, so Start and the update hooks do not
    // appear.
    EXPECT_THAT(Recorder::log, ElementsAre("Hub.Awake", "Hub.OnEnable"))
        << "the inactive object stays asleep";
}

// One scene that must be refused. `name` becomes part of the test's name, so it has to be unique
// and hold only letters, digits and underscores. `path` must match the reported JSON path in full,
// while `reason` need only occur somewhere in the message.
struct BadScene {
    const char* name;
    std::string text;
    const char* path;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadScene's namespace.
// It keeps scene text out of the test output; the TooManyObjects text alone runs to about 600,000
// characters.
void PrintTo(const BadScene& c, std::ostream* out) {
    *out << c.name;
}

// A valid scene with one more object (or a whole document) spliced in, so that the loader has
// already created objects, nested ones included, when it meets the bad part.
std::string WithObject(const std::string& object) {
    // The spliced object becomes index 1, which is why the table's paths start with /objects/1.
    // Ids 1 and 2 are taken by these two objects: cases may refer to them, and DuplicateId
    // collides with 2.
    return R"({"objects": [{"id": 1, "name": "First", "components": [{"type": "Recorder"}],
      "children": [{"id": 2, "name": "Nested", "components": [{"type": "Recorder"}]}]}, )" +
           object + "]}";
}

// An object with `depth` levels of children below it.
std::string NestedObjects(int depth) {
    // Built from the inside out: each pass wraps the text so far in one more parent, so a depth of
    // 2 gives Level, Level, Leaf, which is three objects.
    std::string text = R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i)
        text = R"({"name": "Level", "children": [)" + text + "]}";
    return text;
}

// Each object but the first gets a comma before it, so a count of 2 gives {"objects": [{},{}]}.
std::string ManyObjects(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i)
        text += i ? ",{}" : "{}";
    return text + "]}";
}

// Adds the table row to the fixture, so that Load and GetParam are both at hand in one test.
class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// Bad data is refused whole: the message names the file, the JSON path and the reason, and the
// world holds exactly what it held before (no objects, no hooks run on anything half-read).
TEST_P(BadSceneTest, IsRefusedWithFilePathAndReasonAndLeavesNothingBehind) {
    // Keeper goes through a whole frame before the log is cleared, which gets its Awake, OnEnable
    // and Start out of the way. Only its per-frame hooks are left to appear later.
    GameObject* keeper = MakeRecorder("Keeper");
    StepFrames(1);
    Recorder::log.clear();

    const std::string error = Load(GetParam().text);

    // The colon after the path makes the match complete: an error reported at /objects/1/id would
    // not pass for one expected at /objects/1.
    EXPECT_THAT(error, StartsWith(file.string() + ": " + GetParam().path + ": "));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
    // Must stop the test on failure, since the next check indexes the list.
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0].get(), keeper);
    // A leftover object might show itself only when the world next runs. First and Nested both
    // carry a Recorder, so their hooks would turn up in the log beside Keeper's.
    StepFrames(1);
    EXPECT_THAT(Recorder::log, ElementsAre("Keeper.FixedUpdate", "Keeper.Update", "Keeper.LateUpdate"));
}

// Several numbers are picked so that careless narrowing would go unnoticed. 4294967297 is 2^32 + 1
// and would be cut to 1, a plausible seed and a valid layer; 18446744073709551615 is 2^64 - 1 and
// would become -1 as a signed id. 1e300 fits a double but not a float, so it is refused at its own
// path, whereas 1e400 already fails in parsing and is reported at the root. In UnknownIdInArray,
// id 1 resolves, so the blame falls on index 1. The final lambda names each test after its row.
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
        // Of two unknown keys, the first in sorted order is named, wherever it stands.
        BadScene{"TwoUnknownObjectKeys", WithObject(R"({"zebra": 1, "name": "B", "apple": 2})"),
                 "/objects/1/apple", "unknown key \"apple\""},
        BadScene{"TwoUnknownComponentKeys",
                 WithObject(R"({"name": "B", "components": [{"type": "Recorder", "when": 1, "colour": 2}]})"),
                 "/objects/1/components/0/colour", "unknown key \"colour\""},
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
        BadScene{"NameThatIsNotText", WithObject(R"({"name": 12})"), "/objects/1/name", "expected a string"},
        // Numbers too big for their field are refused, never cut down or turned into infinity.
        BadScene{"NumberBeyondADouble", WithObject(R"({"name": "B", "position": [1e400, 0, 0]})"), "/",
                 "number overflow"},
        BadScene{"PositionBeyondAFloat", WithObject(R"({"name": "B", "position": [1e300, 0, 0]})"),
                 "/objects/1/position/0", "does not fit a float"},
        BadScene{
            "FloatFieldBeyondAFloat",
            WithObject(R"({"name": "B", "components": [{"type": "Recorder", "fields": {"speed": -1e300}}]})"),
            "/objects/1/components/0/fields/speed", "does not fit a float"},
        BadScene{"IntFieldBeyond32Bits",
                 WithObject(
                     R"({"name": "B", "components": [{"type": "Terrain", "fields": {"seed": 4294967297}}]})"),
                 "/objects/1/components/0/fields/seed", "fits 32 bits"},
        BadScene{"LayerBeyondTheEngines32", WithObject(R"({"name": "B", "layer": 4294967297})"),
                 "/objects/1/layer", "0..31"},
        BadScene{"IdBeyond64Bits", WithObject(R"({"id": 18446744073709551615, "name": "B"})"),
                 "/objects/1/id", "an id is an integer"},
        // Sizes that decide what is allocated are checked before anything is.
        BadScene{"HeightMapTooFine", WithObject(R"({"name": "B", "components": [{"type": "Terrain",
                     "fields": {"heightmapResolution": 1000000}}]})"),
                 "/objects/1/components/0/fields/heightmapResolution", "2..2049"},
        BadScene{"AlphaMapBeyond32Bits", WithObject(R"({"name": "B", "components": [{"type": "Terrain",
                     "fields": {"alphamapResolution": 99999999999}}]})"),
                 "/objects/1/components/0/fields/alphamapResolution", "1..2048"},
        BadScene{
            "TooManyAlphaLayers",
            WithObject(
                R"({"name": "B", "components": [{"type": "Terrain", "fields": {"alphamapLayers": 500}}]})"),
            "/objects/1/components/0/fields/alphamapLayers", "1..8"},
        BadScene{"NestedTooDeep", WithObject(NestedObjects(40)), "/objects", "nest deeper than 32"},
        BadScene{"TooManyObjects", ManyObjects(200001), "/objects", "more than 200000 objects"},
        // A height map is read from inside the assets folder only.
        BadScene{"HeightMapByAbsolutePath", WithObject(R"({"name": "B", "components": [{"type": "Terrain",
                     "fields": {"heightmapFile": "/etc/passwd"}}]})"),
                 "/objects/1/components/0/fields/heightmapFile", "not a path inside the assets folder"},
        BadScene{"HeightMapUpwards", WithObject(R"({"name": "B", "components": [{"type": "Terrain",
                     "fields": {"heightmapFile": "terrains/../../secret.r16"}}]})"),
                 "/objects/1/components/0/fields/heightmapFile", "leads out of the assets folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene is read as a JSON tree holds it: a key given twice counts with its last value, fields
// are applied in the order of their names, and a number beyond 64 bits is an ordinary number.
// A document handed over already parsed builds the same world as the file.
TEST_F(SceneLoaderTest, ReadsAKeyGivenTwiceAndHugeNumbersAsAJsonTreeHoldsThem) {
    // The second speed is 2^64, one more than the largest unsigned 64-bit integer. As a power of
    // two it is exact in a float, so the check below loses nothing to rounding. `label` stands
    // between the two speeds and must survive the repeat.
    const std::string text = R"({"objects": [
      {"name": "First", "name": "Second", "position": [9, 9, 9], "position": [1, 2, 3],
       "components": [{"type": "Recorder", "fields": {"speed": 1, "label": "a", "speed": 18446744073709551616}}]}]})";
    ASSERT_EQ(Load(text), "");
    std::string error;
    World fromTree;
    // This route skips the file and hands over a finished tree; "tree" takes the place of the file
    // name.
    auto parsed = SceneFile::FromJson(nlohmann::json::parse(text), "tree");
    ASSERT_TRUE(parsed->Instantiate(fromTree, error)) << error;
    // Load does this for the fixture's world; the second world has to be activated by hand.
    fromTree.ActivatePending();
    // One set of checks runs over both worlds, so the two routes cannot drift apart unnoticed.
    for (const World* w : {&world, &fromTree}) {
        ASSERT_EQ(w->objects().size(), 1u);
        const GameObject& o = *w->objects()[0];
        EXPECT_EQ(o.name, "Second");
        EXPECT_TRUE(VectorNear(o.transform()->localPosition(), {1, 2, 3}));
        const auto* r = o.GetComponent<Recorder>();
        ASSERT_NE(r, nullptr);
        EXPECT_FLOAT_EQ(r->speed, 18446744073709551616.0f);
        EXPECT_EQ(r->label, "a");
    }
    // This world is local to the test, so the fixture cannot clear it.
    fromTree.DestroyAll();
}

// A link inside the assets folder that leads out of it is not followed: the terrain is generated.
TEST_F(SceneLoaderTest, AHeightMapLinkLeadingOutOfTheAssetsFolderIsNotRead) {
    // Height map paths resolve against the folder that holds the streaming folder, which is why
    // terrains is created beside streaming.
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "streaming");
    std::filesystem::create_directories(assets / "terrains");
    // 18 bytes make 3 x 3 samples of two bytes, matching the resolution of 3 below. Both bytes are
    // equal, so each sample is 0x4040 in either byte order.
    const auto outside = dir.Write("outside.r16", std::string(18, '\x40'));
    std::filesystem::create_symlink(outside, assets / "terrains" / "link.r16");
    // A real copy with the same bytes as the link's target, so the two terrains differ in how the
    // file is reached and not in what it holds.
    std::filesystem::copy_file(outside, assets / "terrains" / "inside.r16");
    // These settings belong to the whole process, so the old values are kept to be put back.
    const auto dataPath = Application::persistentDataPath();
    const auto streamingPath = Application::streamingAssetsPath();
    Application::Configure(Application::isHeadless(), dataPath, assets / "streaming");

    ASSERT_EQ(Load(R"({"objects": [
        {"name": "Linked", "components": [{"type": "Terrain", "fields": {
            "heightmapFile": "terrains/link.r16", "heightmapResolution": 3, "baseHeight": 0.25}}]},
        {"name": "Inside", "components": [{"type": "Terrain", "fields": {
            "heightmapFile": "terrains/inside.r16", "heightmapResolution": 3}}]}]})"),
              "");
    // Put back as soon as loading is done; the checks below only read terrain data that already
    // exists.
    Application::Configure(Application::isHeadless(), dataPath, streamingPath);

    // The generated ground gives 0.25 * 30 = 7.5, while the file's samples would give 16448 /
    // 65535 * 30, about 7.53. The comparison is tight enough to tell whether the link was read.
    EXPECT_FLOAT_EQ(world.Find("Linked")->GetComponent<Terrain>()->terrainData->GetHeight(1, 1), 0.25f * 30);
    EXPECT_NEAR(world.Find("Inside")->GetComponent<Terrain>()->terrainData->GetHeight(1, 1),
                0x4040 / 65535.0f * 30, 1e-3f);
    // Unlike a path that climbs out with "..", which is refused as an error, a link gives one
    // logged message and the scene still loads. The exact match also shows that the Inside terrain
    // logged nothing.
    EXPECT_THAT(log, ElementsAre("Terrain: \"terrains/link.r16\" leads out of the assets folder; "
                                 "generating the terrain instead"));
}

} // namespace
} // namespace gw::test
