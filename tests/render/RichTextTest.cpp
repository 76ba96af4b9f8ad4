/*
 * Checks the parser that turns tagged text into lines of runs, each with its text, an optional
 * size and an optional colour. A single test body compares the whole result for each case, so new
 * behaviour is covered by adding an entry to the table at the end.
 */
#include "engine/render/RichText.h"

#include <ostream>

#include <gtest/gtest.h>

namespace gw::test {
namespace {

using Run = RichText::Run;

struct Case {
    const char* text;
    std::vector<RichText::Line> lines;
};

// GoogleTest finds this by its name and argument type, and shows the text in place of the struct's
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, SplitsIntoLinesOfStyledRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().text), GetParam().lines);
}

// A nullopt means no tag set that property. In #FF000080 the last pair is alpha: hex 80 is 128, so
// 128 / 255. Bold tags vanish without marking the run, and empty text still gives one line, with
// no runs.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(Case{"plain", {{{"plain", std::nullopt, std::nullopt}}}},
                      Case{"<size=35>0%</size>", {{{"0%", 35.0f, std::nullopt}}}},
                      Case{"a\nb",
                           {{{"a", std::nullopt, std::nullopt}}, {{"b", std::nullopt, std::nullopt}}}},
                      Case{"x<color=#FF000080>red</color>y",
                           {{{"x", std::nullopt, std::nullopt},
                             {"red", std::nullopt, Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
                             {"y", std::nullopt, std::nullopt}}}},
                      Case{"<size=20><color=yellow>in</color></size>out",
                           {{{"in", 20.0f, Color::yellow()}, {"out", std::nullopt, std::nullopt}}}},
                      Case{"<b>bold</b>", {{{"bold", std::nullopt, std::nullopt}}}},
                      // Not tags of ours, or not closed in order: shown as written.
                      Case{"1 < 2 > 0", {{{"1 < 2 > 0", std::nullopt, std::nullopt}}}},
                      Case{"<size=big>x", {{{"<size=big>x", std::nullopt, std::nullopt}}}},
                      Case{"<b>x</i>", {{{"x</i>", std::nullopt, std::nullopt}}}}, Case{"", {{}}}));

} // namespace
} // namespace gw::test
