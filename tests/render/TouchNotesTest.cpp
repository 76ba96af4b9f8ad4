#include <gtest/gtest.h>

#include "app/window/ControlsTable.h"
#include "app/window/TouchControlPainter.h"

namespace gw::test {
namespace {

// The note that stands in for hidden phone pads names the keys of the mode the player is in, and
// only those: the keys that work everywhere stay in F1.
TEST(TouchNotesTest, TheModeNoteListsTheKeysOfTheModeInForce) {
    struct Case {
        ControlsTable::Mode mode;
        const char* has;
        const char* hasNot;
    };
    const Case cases[] = {
        {ControlsTable::Driving, "W / Up  Drive forwards", "Show or hide this controls overlay"},
        {ControlsTable::Driving, "Space  Handbrake", "Next view"},
        {ControlsTable::Forklift, "Lift the forks", "Volume"},
        {ControlsTable::FirstPerson, "Z  Zoom the sights in or out", "Drive forwards"},
        {ControlsTable::Everywhere, "Up  Choose the button above", "Show or hide this controls overlay"},
    };
    for (const Case& c : cases) {
        const std::string note = TouchControlPainter::ModeHint(ControlsTable::InForce(c.mode));
        EXPECT_NE(note.find(c.has), std::string::npos) << c.has << " missing from\n" << note;
        EXPECT_EQ(note.find(c.hasNot), std::string::npos) << c.hasNot << " should not be in\n" << note;
    }
}

} // namespace
} // namespace gw::test
