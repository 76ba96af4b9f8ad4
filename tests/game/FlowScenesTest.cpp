#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// The menu scenes and the mission panels are generated; the committed files must be what the
// generator writes today.
TEST(FlowScenes, CommittedFilesMatchTheirGenerator) {
    const std::string command =
        "python3 '" + std::string(GROUNDWORKS_SOURCE_DIR) + "/tools/gen_flow_scenes.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/gen_flow_scenes.py and commit its output";
}

} // namespace
} // namespace gw::test
