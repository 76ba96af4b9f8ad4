#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace gw {

class World;

// A scene data file: objects (nested through "children", in file order) with their components
// and serialised fields. References between objects are by "id" within the file.
class SceneFile {
  public:
    // Reads and parses the file; on failure returns null with the reason in `error`.
    static std::unique_ptr<SceneFile> Read(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<SceneFile> FromJson(nlohmann::json document, std::string name);

    // Creates the scene's objects in `world` (not yet activated). Bad data is refused whole:
    // nothing is left behind and `error` names the file, the JSON path and the reason.
    bool Instantiate(World& world, std::string& error) const;

    const std::string& name() const { return name_; }

    SceneFile();
    ~SceneFile();

  private:
    struct Parsed; // the parsed document (simdjson's), read in place by Instantiate
    std::unique_ptr<Parsed> parsed_;
    std::string name_;
};

} // namespace gw
