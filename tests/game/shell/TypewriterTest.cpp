/*
 * These tests drive the tagline typer a fixed number of frames at a time and compare the text on
 * screen and the count of typing sounds with what the game clock should have allowed. A helper
 * builds one object carrying the label, the audio source and the typer, and each test then steps
 * it. The checks rest on exact frame counts, so a changed delay or frame rate moves the expected
 * values.
 */
#include "game/shell/missions.h"

#include "game/shell/SavedKeys.h"
#include "tests/game/FlowFixture.h"

namespace gw::test {
namespace {

class TypewriterTest : public FlowFixture {
  protected:
    missions* MakeTagline(std::vector<std::string> texts) {
        GameObject* o = world.CreateGameObject("Tagline");
        auto* text = o->AddComponent<Text>();
        // The label starts non-empty, so reading an empty text after the first frame proves that
        // the typer cleared it.
        text->text = "placeholder";
        o->AddComponent<AudioSource>()->playOnAwake = false;
        auto* typer = o->AddComponent<missions>();
        typer->missionbottom = text;
        typer->bottomstatements = std::move(texts);
        typer->typingsound = AudioClip("typing");
        return typer;
    }
};

// Frame n starts at n / 60 s. Characters come 0.5 s in, then every 0.08 s of game time, which at
// 60 frames a second is every fifth frame.
TEST_F(TypewriterTest, TypesTheFirstTextOneCharacterAtATimeAfterHalfASecond) {
    SavedKeys::selectedlevel.Set(6);
    missions* typer = MakeTagline({"Dig", "never shown"});
    Text* text = typer->missionbottom.get();
    StepFrames(1);
    EXPECT_EQ(typer->level, 6);
    EXPECT_EQ(text->text, "");
    // The first character is due at 0.5 + 0.08 = 0.58 s, which falls between frame 34 and frame
    // 35.
    StepFrames(34); // 0.567 s
    EXPECT_EQ(text->text, "");
    StepFrames(1); // 0.583 s
    EXPECT_EQ(text->text, "D");
    EXPECT_EQ(Played("Tagline", "typing"), 1);
    StepFrames(5);
    EXPECT_EQ(text->text, "Di");
    StepFrames(50);
    EXPECT_EQ(text->text, "Dig");
    EXPECT_EQ(Played("Tagline", "typing"), 3);
}

TEST_F(TypewriterTest, CountsAMultiByteCharacterOnce) {
    missions* typer = MakeTagline({"Tö"});
    // The ö takes two bytes in UTF-8. Typing by bytes would show half a character at this frame,
    // and the text would not match.
    StepFrames(1 + 35 + 5);
    EXPECT_EQ(typer->missionbottom->text, "Tö");
    EXPECT_EQ(Played("Tagline", "typing"), 2);
}

TEST_F(TypewriterTest, StandsStillWhileTheGameIsPaused) {
    missions* typer = MakeTagline({"Go"});
    StepFrames(1);
    Time::timeScale = 0.0f;
    // With a zero time scale these two seconds of frames add nothing to the typer's wait, so the
    // full 0.58 s is still to come afterwards.
    StepFrames(120);
    EXPECT_EQ(typer->missionbottom->text, "");
    Time::timeScale = 1.0f;
    StepFrames(36);
    EXPECT_EQ(typer->missionbottom->text, "G");
}

} // namespace
} // namespace gw::test
