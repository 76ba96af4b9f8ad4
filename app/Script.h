#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw {

class World;

// One word of a script line; quoted words keep their spaces and remember they were quoted.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

struct ScriptCommand {
    int line = 0;
    double time = 0.0;    // unscaled seconds at which it runs
    long long frame = -1; // in a replay: the frame whose input step runs it (then time is unused)
    std::vector<ScriptWord> words;
};

// A headless run's timeline. Parsing checks every line before anything runs, so a malformed
// script never gets as far as touching the data directory.
class Script {
  public:
    // Returns nothing and a message naming the line when the script is malformed.
    static std::optional<Script> Parse(const std::string& text, const std::string& name, std::string& error);
    static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);
    // Splits one line into words (none for a blank line or a comment) and checks them as a command.
    // False with the reason (no line number) when it is malformed.
    static bool ParseCommand(const std::string& line, std::vector<ScriptWord>& words, std::string& error);
    // The words back as a line that parses to the same words.
    static std::string Format(const std::vector<ScriptWord>& words);

    void Add(ScriptCommand command);
    bool hasQuit() const { return hasQuit_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
    bool hasQuit_ = false;
};

struct ScriptStep;

// Plays a script against the running world: at the input step of each frame it runs every command
// whose time (or frame) has come. `print` answers go to standard output; bad references end the run.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(Script script, std::string name)
        : script_(std::move(script)), name_(std::move(name)) {}

    // One call per frame, at its input step.
    void RunDue(World& world, double unscaledTime);
    // Set when a command could not be carried out in a way that makes the rest meaningless.
    bool failed() const { return failed_; }
    bool hasQuit() const { return script_.hasQuit(); }

    // Told every command as it runs (a recorder writes them down).
    std::function<void(const std::vector<ScriptWord>&)> onRun;

    // Extra command words served by other parts of the program ("ad ..."). A handler returns an
    // error text, empty on success.
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;
    static void RegisterVerb(std::string verb, Handler handler);
    static bool HasVerb(const std::string& verb);

  private:
    friend struct ScriptStep;
    void Run(World& world, const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& reason);
    void Warn(const ScriptCommand& command, const std::string& reason);

    Script script_;
    std::string name_;
    size_t next_ = 0;
    long long frame_ = 0;
    bool failed_ = false;
};

} // namespace gw
