/*
 * Checks the consent code from the file up to the screen. Names and addresses are first tested
 * against the streaming folder, then bytes against the picture decoder, and last the dialogue and
 * the consent screen run in a test world. Answers travel through PlayerPrefs: buttons write keys,
 * and a saved marker or game id steers what the next component does. The fixtures share
 * process-wide state (the Application paths, PlayerPrefs, the build scene list), so they set it
 * before creating a component and reset the paths and preferences in their destructors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsConsentFirstController.h"
#include "game/ads/ConsentPicture.h"
#include "game/ads/StreamingFile.h"
#include "game/ads/permissionDialogue.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// One row of the name table: the text to judge and the verdict expected from IsSafeName.
struct NameCase {
    const char* name;
    bool safe;
};

class StreamingFileNames : public ::testing::TestWithParam<NameCase> {};

// A saved GameId joined to the streaming folder must stay inside it.
TEST_P(StreamingFileNames, StayInsideTheFolder) {
    EXPECT_EQ(StreamingFile::IsSafeName(GetParam().name), GetParam().safe);
}

// The rows separate a path part that is exactly ".." (refused) from one that merely begins with
// dots, such as "..hidden/" (accepted). An empty name is accepted, while a leading slash, a
// backslash, a line break and a drive colon are each refused.
INSTANTIATE_TEST_SUITE_P(Cases, StreamingFileNames,
                         ::testing::Values(NameCase{"groundworks/", true}, NameCase{"", true},
                                           NameCase{"studio/groundworks/", true}, NameCase{"..hidden/", true},
                                           NameCase{"../", false}, NameCase{"..", false},
                                           NameCase{"a/../../", false}, NameCase{"/etc/", false},
                                           NameCase{"groundworks\\", false}, NameCase{"a\nb/", false},
                                           NameCase{"C:/", false}));

class StreamingFileRead : public ::testing::Test {
  protected:
    // The folders must exist before the files are written into them. "outside" is a sibling of
    // "streaming", so secret.jpg is a real, readable file and a refusal can't be put down to a
    // missing one.
    StreamingFileRead() {
        fs::create_directories(dir.path() / "streaming" / "game");
        fs::create_directories(dir.path() / "outside");
        dir.Write("streaming/game/pic.jpg", "inside");
        dir.Write("outside/secret.jpg", "secret");
        Application::Configure(true, dir.path() / "data", dir.path() / "streaming");
    }
    // The destructor body runs before the member dir is destroyed, so the application stops
    // pointing at the temporary folder while that folder still exists.
    ~StreamingFileRead() override { Application::Configure(true, {}, {}); }
    std::string Address(const std::string& below) const {
        return "file:///" + (dir.path() / "streaming").string() + "/" + below;
    }
    test::TempDir dir;
};

TEST_F(StreamingFileRead, ReadsWhatIsInside) {
    std::string error;
    const auto bytes = StreamingFile::Read(Address("game/pic.jpg"), error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "inside");
    // A missing file reports through the same error string, which must then hold just this message
    // and nothing left from the earlier call.
    EXPECT_FALSE(StreamingFile::Read(Address("game/none.jpg"), error));
    EXPECT_EQ(error, ": game/none.jpg cannot be read") << "no absolute path in the message";
}

// A link inside the folder that points outside it is followed only to be refused.
TEST_F(StreamingFileRead, RefusesWhatLeadsOutside) {
    // The first argument is the target, the second the link to create. The address
    // "link/secret.jpg" has no ".." in it, so a check of the text alone would let it pass; the
    // link has to be resolved first.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "streaming" / "link");
    std::string error;
    EXPECT_FALSE(StreamingFile::Read(Address("link/secret.jpg"), error));
    EXPECT_THAT(error, HasSubstr("leaves the streaming folder"));
    EXPECT_FALSE(StreamingFile::Read((dir.path() / "outside" / "secret.jpg").string(), error));
    EXPECT_THAT(error, HasSubstr("leaves the streaming folder"));
}

// The buffer holds four bytes a pixel with no row padding: 960 x 540 x 4 = 2,073,600 bytes.
TEST(ConsentPicture, DecodesTheShippedPicturesAndRefusesOtherBytes) {
    const fs::path file = fs::path(GROUNDWORKS_SOURCE_DIR) / "assets/streaming/groundworks/ConsentS1.jpg";
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const auto picture = ConsentPicture::Decode(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 540);
    EXPECT_EQ(picture->rgba.size(), 960u * 540u * 4u);
    EXPECT_FALSE(ConsentPicture::Decode(std::vector<unsigned char>{'n', 'o', 't', ' ', 'j', 'p', 'g'}));
}

// A small picture saved by SDL in a format of its choosing.
std::vector<unsigned char> Encoded(int width, int height, bool png) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(surface, nullptr, 0xff3366cc);
    // Raw pixel size plus 4096 bytes of room for headers: an 8 x 4 picture gets 128 + 4096 = 4224
    // bytes. SDL_RWFromMem writes into this vector directly and can't grow it, so it must not be
    // reallocated while the stream is open.
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 leaves the stream open after saving, because its position is still
    // needed below.
    if (png)
        IMG_SavePNG_RW(surface, out, 0);
    else
        SDL_SaveBMP_RW(surface, out, 0);
    // The write position is the encoded length. It has to be read before the stream is closed, and
    // shrinking the vector cuts off the unused tail.
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// Only JPEG and PNG reach a decoder, and only pictures of a size a consent page can use.
TEST(ConsentPicture, DecodesOnlyJpegAndPngOfABoundedSize) {
    const auto png = Encoded(8, 4, true);
    const auto decoded = ConsentPicture::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 8);
    EXPECT_EQ(decoded->height, 4);

    auto huge = png; // the header claims 100000 x 100000 pixels
    // In a PNG the width starts at byte 16 and the height at byte 20, after the 8-byte signature
    // and the header chunk's length and type. Both are big-endian: 0x000186a0 = 65536 + 34304 +
    // 160 = 100000.
    for (size_t at : {16u, 20u}) {
        huge[at] = 0x00, huge[at + 1] = 0x01, huge[at + 2] = 0x86, huge[at + 3] = 0xa0;
    }
    auto truncatedPng = png;
    // The signature and header chunk take 33 bytes, so a cut at 40 keeps the 8 x 4 size readable
    // but drops the pixel data.
    truncatedPng.resize(40);
    const fs::path jpegFile = fs::path(GROUNDWORKS_SOURCE_DIR) / "assets/streaming/groundworks/ConsentS1.jpg";
    std::ifstream in(jpegFile, std::ios::binary);
    std::vector<unsigned char> truncatedJpeg((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
    truncatedJpeg.resize(300);
    std::vector<unsigned char> oversized = png;
    // 17 MB: the valid PNG followed by zeros, so the start of the data still looks like an
    // acceptable picture.
    oversized.resize(17u << 20);

    // Each entry pairs a description, printed when the decoder wrongly accepts the bytes, with the
    // bytes themselves.
    const std::pair<const char*, std::vector<unsigned char>> refused[] = {
        {"a BMP, which SDL_image would otherwise decode", Encoded(8, 4, false)},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 8, 0, 4, 0, 0, 0, 0, ';'}},
        {"a PNG claiming 100000 pixels a side", huge},
        {"a cut-off PNG", truncatedPng},
        {"a cut-off JPEG", truncatedJpeg},
        {"more than 16 MB", oversized},
    };
    for (const auto& [what, bytes] : refused)
        EXPECT_FALSE(ConsentPicture::Decode(bytes)) << what;
}

class PermissionDialogueTest : public test::WorldFixture {
  protected:
    PermissionDialogueTest() {
        PlayerPrefs::Close();
        // A requested scene change is carried out from this hook; the tests that follow a change
        // of scene depend on it.
        world.onSceneChange = [this] { SceneManager::ProcessPending(world); };
    }
    ~PermissionDialogueTest() override { PlayerPrefs::Close(); }

    // The component is added before its fields are wired, so a test must call this before stepping
    // a frame. The close button starts hidden and the buttons panel shown, the reverse of what an
    // answer leaves behind, so both switches can be observed.
    permissionDialogue* MakeDialogue() {
        GameObject* root = world.CreateGameObject("Dialogue");
        text = world.CreateGameObject("Message", root->transform())->AddComponent<Text>();
        close = world.CreateGameObject("Close", root->transform());
        close->SetActive(false);
        buttons = world.CreateGameObject("Buttons", root->transform());
        auto* d = root->AddComponent<permissionDialogue>();
        d->privacyText = text;
        d->closeButton = close;
        d->consentButtonsPanel = buttons;
        return d;
    }

    Text* text = nullptr;
    GameObject* close = nullptr;
    GameObject* buttons = nullptr;
};

TEST_F(PermissionDialogueTest, DecliningStoresTheAnswerAndTheMarker) {
    permissionDialogue* d = MakeDialogue();
    StepFrames(1);
    d->consent(false);
    // The default of -1 keeps a key that was never written from passing as the declined answer 0.
    EXPECT_EQ(PlayerPrefs::GetInt("result_gdpr", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("firstTime"), 1);
    EXPECT_EQ(text->text, d->consentMessageDisagreed);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    // A second answer replaces the first: the stored result goes from 0 to 1 and the message
    // changes with it.
    d->consent(true);
    EXPECT_EQ(PlayerPrefs::GetInt("result_gdpr"), 1);
    EXPECT_EQ(text->text, "Great. We hope you enjoyyour personalized ad experience.");
}

TEST_F(PermissionDialogueTest, OnceAskedItLeavesForItsSceneAtCreation) {
    test::TempDir dir;
    SceneManager::SetBuildScenes({{"Consent", dir.Write("a.json", R"({"objects": []})")},
                                  {"init", dir.Write("b.json", R"({"objects": [{"name": "InitRoot"}]})")}});
    // The marker has to be stored before the dialogue exists, since its presence at creation is
    // what sends the dialogue on to "init".
    PlayerPrefs::SetInt("firstTime", 1);
    MakeDialogue();
    StepFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "init");
}

// The consent screen's own flow, in one world: pictures land on their panels, the unticked page
// comes up, OK saves the consent and the scene with build index 1 follows five seconds later.
class ConsentScreenTest : public test::WorldFixture {
  protected:
    ConsentScreenTest() {
        PlayerPrefs::Close();
        // Only the data path is temporary. The streaming path is the source tree's own folder, so
        // the screen loads the real pictures.
        Application::Configure(true, dir.path(), fs::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "streaming");
        SceneManager::SetBuildScenes({{"Consent", dir.Write("a.json", R"({"objects": []})")},
                                      {"Menu", dir.Write("b.json", R"({"objects": []})")}});
        world.onSceneChange = [this] { SceneManager::ProcessPending(world); };
        // Joined to the streaming folder, this id leads to groundworks/ConsentS1.jpg and its
        // siblings. It must be saved before a controller is created.
        PlayerPrefs::SetString("GameId", "groundworks/");
    }
    ~ConsentScreenTest() override {
        PlayerPrefs::Close();
        Application::Configure(true, {}, {});
    }
    // The Image starts disabled, so finding it enabled later shows that a picture reached the
    // panel.
    GameObject* Panel(const char* name, bool active) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(active);
        o->AddComponent<Image>()->set_enabled(false);
        return o;
    }
    test::TempDir dir;
};

TEST_F(ConsentScreenTest, FirstRunShowsThePageAndOkMovesOn) {
    GameObject* splash = Panel("Splash", true);
    GameObject* untick = Panel("Untick", false);
    GameObject* tick = Panel("Tick", false);
    auto* screen = world.CreateGameObject("Controller")->AddComponent<AdsConsentFirstController>();
    screen->UserSplash = splash;
    screen->consentad_untickpanel = untick;
    screen->consenttad_tickpanel = tick;
    StepFrames(3);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_TRUE(untick->activeSelf());
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(screen->PictureOf(untick), nullptr);
    EXPECT_EQ(screen->PictureOf(untick)->width, 960);
    // The tick page gets its picture while still hidden, so it is ready when the user switches to
    // it.
    EXPECT_NE(screen->PictureOf(tick), nullptr);
    EXPECT_TRUE(untick->GetComponent<Image>()->enabled());
    EXPECT_EQ(tick->GetComponent<Image>()->sprite, "groundworks/ConsentS2.jpg");
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(screen->imagePath1.rfind("file:///", 0), 0u);

    screen->Okbutton();
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentAd"), 1);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_FALSE(untick->activeSelf());
    // At 60 frames a second five seconds are 300 frames. After 299 no scene is active yet, hence
    // the empty name; two more frames cross the limit and let the change go through.
    StepFrames(299);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");
    StepFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

// "ConsentAd" only says the question was answered; what was answered is the page on screen at
// OK, kept as "ConsentTick". Withdrawing takes both back.
TEST_F(ConsentScreenTest, OkKeepsTheTickBoxAsItsOwnKey) {
    // No splash is assigned here, so OK must also work with UserSplash unset.
    GameObject* untick = Panel("Untick", false);
    GameObject* tick = Panel("Tick", false);
    auto* screen = world.CreateGameObject("Controller")->AddComponent<AdsConsentFirstController>();
    screen->consentad_untickpanel = untick;
    screen->consenttad_tickpanel = tick;
    StepFrames(3);
    struct Step {
        void (AdsConsentFirstController::*press)();
        int tick;
    };
    // Going 1, 0, 1 makes each OK overwrite the opposite value, so a stale key can't pass. The
    // last step leaves both keys at 1, which gives the withdrawal below something to take back.
    for (const Step& step : {Step{&AdsConsentFirstController::On_tickbutton, 1},
                             Step{&AdsConsentFirstController::On_Untickbutton, 0},
                             Step{&AdsConsentFirstController::On_tickbutton, 1}}) {
        (screen->*step.press)();
        screen->Okbutton();
        EXPECT_EQ(PlayerPrefs::GetInt("ConsentAd"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("ConsentTick"), step.tick);
    }
    screen->On_withdraw();
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentAd"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentTick"), 0);
}

} // namespace
} // namespace gw
