#include "app/Script.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFile.h"
#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"

namespace gw {
namespace {

std::map<std::string, ScriptPlayer::Handler>& verbs() {
    static std::map<std::string, ScriptPlayer::Handler> v;
    return v;
}

bool Tokenize(const std::string& line, std::vector<ScriptWord>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' &&
                   (words.empty() || ((line[i - 1] == ' ' || line[i - 1] == '\t') &&
                                      (i + 1 >= line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')))) {
            // A command never starts with a reference, so '#' opening a line is always a comment;
            // later in the line only a lone '#' is, since "#Type" is a reference.
            break;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    text += line[i++];
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            words.push_back({text, true});
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.push_back({line.substr(start, i - start), false});
        }
    }
    return true;
}

std::optional<double> Number(const std::string& text) {
    auto v = detail::ParseFloat(text);
    if (!v) return std::nullopt;
    return static_cast<double>(*v);
}

bool ValidReference(const std::string& ref) {
    if (ref.empty()) return false;
    if (ref[0] != '#') return ref.front() != '/' && ref.back() != '/';
    const size_t dot = ref.find('.');
    const std::string type = ref.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
    if (type.empty()) return false;
    if (dot == std::string::npos) return true;
    std::string field = ref.substr(dot + 1);
    if (field.empty()) return false;
    const size_t bracket = field.find('[');
    if (bracket == std::string::npos) return field.find(']') == std::string::npos;
    if (field.back() != ']' || bracket == 0) return false;
    return detail::ParseInteger(field.substr(bracket + 1, field.size() - bracket - 2)).has_value();
}

bool SplitDotted(const std::string& text, std::string& left, std::string& right) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    left = text.substr(0, dot);
    right = text.substr(dot + 1);
    return true;
}

// Checks the shape of one command; returns an error text or empty.
std::string Check(const std::vector<ScriptWord>& w) {
    const std::string& verb = w[0].text;
    const size_t n = w.size() - 1;
    auto ref = [&](size_t i) { return ValidReference(w[i].text) ? std::string{} : "bad reference \"" + w[i].text + "\""; };
    auto number = [&](size_t i) { return Number(w[i].text) ? std::string{} : "bad number \"" + w[i].text + "\""; };
    auto dotted = [&](size_t i) {
        std::string a, b;
        return SplitDotted(w[i].text, a, b) ? std::string{} : "expected Name.member, got \"" + w[i].text + "\"";
    };
    auto first = [](std::initializer_list<std::string> errors) {
        for (const auto& e : errors)
            if (!e.empty()) return e;
        return std::string{};
    };
    if (verb == "axis") return n != 2 ? "usage: axis NAME VALUE" : number(2);
    if (verb == "key") {
        if (n != 2 || (w[2].text != "down" && w[2].text != "up")) return "usage: key NAME down|up";
        return {};
    }
    if (verb == "click" || verb == "show" || verb == "hide") return n != 1 ? "usage: " + verb + " REF" : ref(1);
    if (verb == "call") return n < 2 ? "usage: call REF Component.operation [ARG...]" : first({ref(1), dotted(2)});
    if (verb == "move") {
        if (n != 4 && n != 7) return "usage: move REF X Y Z [RX RY RZ]";
        std::string e = ref(1);
        for (size_t i = 2; i <= n && e.empty(); ++i) e = number(i);
        return e;
    }
    if (verb == "pref") {
        if (n != 3 || w[1].text != "set") return "usage: pref set KEY VALUE";
        if (!w[3].quoted && !detail::ParseInteger(w[3].text)) return "bad integer \"" + w[3].text + "\" (quote a string)";
        // Saved integers are 32 bits; a wider number would be stored cut down to its low bits.
        if (!w[3].quoted && (*detail::ParseInteger(w[3].text) < INT32_MIN || *detail::ParseInteger(w[3].text) > INT32_MAX))
            return "integer \"" + w[3].text + "\" is outside the saved keys' 32-bit range";
        return {};
    }
    if (verb == "set") {
        if (n >= 1 && w[1].text == "field")
            return n != 4 ? "usage: set field REF Component.field VALUE" : first({ref(2), dotted(3)});
        if (n >= 1 && w[1].text == "static") return n != 3 ? "usage: set static Holder.field VALUE" : dotted(2);
        return "usage: set field|static ...";
    }
    if (verb == "print") {
        if (n == 0) return "usage: print WHAT ...";
        const std::string& what = w[1].text;
        if (what == "pref") return n != 2 ? "usage: print pref KEY" : std::string{};
        if (what == "active" || what == "pos") return n != 2 ? "usage: print " + what + " REF" : ref(2);
        if (what == "field") return n != 3 ? "usage: print field REF Component.field" : first({ref(2), dotted(3)});
        if (what == "static") return n != 2 ? "usage: print static Holder.field" : dotted(2);
        if (what == "timescale" || what == "scene") return n != 1 ? "usage: print " + what : std::string{};
        return "unknown print \"" + what + "\"";
    }
    if (verb == "quit") return n != 0 ? "usage: quit" : std::string{};
    if (ScriptPlayer::HasVerb(verb)) return {};
    return "unknown command \"" + verb + "\"";
}

std::string Fixed3(float v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    // Values that round to zero from below print as 0.000, not -0.000.
    return std::string(buffer) == "-0.000" ? "0.000" : buffer;
}

std::string FormatPosition(Vector3 p) { return Fixed3(p.x) + " " + Fixed3(p.y) + " " + Fixed3(p.z); }

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

// --- parsing ------------------------------------------------------------------------------------

std::optional<Script> Script::Parse(const std::string& text, const std::string& name, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double time = 0.0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<ScriptWord> words;
        std::string problem;
        if (!Tokenize(line, words, problem)) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        if (words.empty()) continue;
        if (words[0].text == "at" && !words[0].quoted) {
            auto t = words.size() >= 2 ? Number(words[1].text) : std::nullopt;
            if (!t || *t < 0) {
                error = name + ":" + std::to_string(number) + ": usage: at SECONDS COMMAND";
                return std::nullopt;
            }
            if (words.size() == 2) {
                error = name + ":" + std::to_string(number) + ": \"at\" needs a command";
                return std::nullopt;
            }
            time = *t;
            words.erase(words.begin(), words.begin() + 2);
        }
        problem = Check(words);
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        if (words[0].text == "quit") script.hasQuit_ = true;
        script.commands_.push_back({number, time, std::move(words)});
    }
    return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

void ScriptPlayer::RegisterVerb(std::string verb, Handler handler) { verbs()[std::move(verb)] = std::move(handler); }
bool ScriptPlayer::HasVerb(const std::string& verb) { return verbs().count(verb) > 0; }

// --- running ------------------------------------------------------------------------------------

namespace {
GameObject* Resolve(World& world, const std::string& ref, std::string& error) {
    if (ref[0] != '#') {
        GameObject* o = world.Find(ref);
        if (!o) error = "no object at \"" + ref + "\"";
        return o;
    }
    const size_t dot = ref.find('.');
    const std::string typeName = ref.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        error = "unknown component type \"" + typeName + "\"";
        return nullptr;
    }
    Component* holder = nullptr;
    for (const auto& o : world.objects())
        if (!o->destroyed())
            if ((holder = FindComponentOfType(o.get(), *type))) break;
    if (!holder) {
        error = "no object carries a \"" + typeName + "\"";
        return nullptr;
    }
    if (dot == std::string::npos) return holder->gameObject();
    std::string field = ref.substr(dot + 1);
    int index = 0;
    if (const size_t bracket = field.find('['); bracket != std::string::npos) {
        index = static_cast<int>(*detail::ParseInteger(field.substr(bracket + 1, field.size() - bracket - 2)));
        field = field.substr(0, bracket);
    }
    const FieldInfo* f = type->FindField(field);
    if (!f || !f->target) {
        error = "\"" + typeName + "\" has no reference field \"" + field + "\"";
        return nullptr;
    }
    GameObject* target = f->target(*holder, index);
    if (!target) error = "\"" + ref + "\" points at nothing";
    return target;
}

Component* ComponentOn(GameObject* object, const std::string& typeName, std::string& error) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    Component* c = type ? FindComponentOfType(object, *type) : nullptr;
    if (!c) {
        error = ObjectPath(object);
        error += " has no component ";
        error += typeName;
    }
    return c;
}

bool StoredAsString(const std::string& key) {
    static const std::string marker = "\x01";
    return PlayerPrefs::GetString(key, marker) != marker;
}
} // namespace

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& reason) {
    std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), command.line, reason.c_str());
    failed_ = true;
    Application::Quit();
}

void ScriptPlayer::Warn(const ScriptCommand& command, const std::string& reason) {
    std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), command.line, reason.c_str());
}

void ScriptPlayer::RunDue(World& world, double unscaledTime) {
    const auto& commands = script_.commands();
    while (next_ < commands.size() && !failed_ && commands[next_].time <= unscaledTime + kTimeEpsilon)
        Run(world, commands[next_++]);
}

void ScriptPlayer::Run(World& world, const ScriptCommand& command) {
    const auto& w = command.words;
    const std::string& verb = w[0].text;
    std::string error;
    auto resolve = [&](size_t i) {
        GameObject* o = Resolve(world, w[i].text, error);
        if (!o) Fail(command, error);
        return o;
    };

    if (verb == "axis") {
        Input::SetAxis(w[1].text, static_cast<float>(*Number(w[2].text)));
    } else if (verb == "key") {
        Input::SetKey(w[1].text, w[2].text == "down");
    } else if (verb == "click") {
        GameObject* o = resolve(1);
        if (!o) return;
        auto* button = o->GetComponent<Button>();
        if (!button) return Fail(command, "\"" + w[1].text + "\" is not a button");
        if (!button->Press()) Warn(command, "\"" + w[1].text + "\" is not interactable");
    } else if (verb == "call") {
        GameObject* o = resolve(1);
        if (!o) return;
        std::string typeName, operation;
        SplitDotted(w[2].text, typeName, operation);
        Component* c = ComponentOn(o, typeName, error);
        if (!c) return Fail(command, error);
        const OperationInfo* op = c->type().FindOperation(operation);
        if (!op) return Fail(command, "\"" + typeName + "\" has no operation \"" + operation + "\"");
        std::vector<std::string> args;
        for (size_t i = 3; i < w.size(); ++i) args.push_back(w[i].text);
        if (!op->call(*c, args, error)) Fail(command, operation + ": " + error);
    } else if (verb == "show" || verb == "hide") {
        if (GameObject* o = resolve(1)) o->SetActive(verb == "show");
    } else if (verb == "move") {
        GameObject* o = resolve(1);
        if (!o) return;
        auto f = [&](size_t i) { return static_cast<float>(*Number(w[i].text)); };
        o->transform()->set_position({f(2), f(3), f(4)});
        if (w.size() == 8) o->transform()->set_eulerAngles({f(5), f(6), f(7)});
    } else if (verb == "pref") {
        if (w[3].quoted)
            PlayerPrefs::SetString(w[2].text, w[3].text);
        else
            PlayerPrefs::SetInt(w[2].text, static_cast<int>(*detail::ParseInteger(w[3].text)));
    } else if (verb == "set") {
        std::string holder, field;
        if (w[1].text == "static") {
            SplitDotted(w[2].text, holder, field);
            const HolderInfo* h = TypeRegistry::FindHolder(holder);
            const StaticFieldInfo* f = h ? h->FindField(field) : nullptr;
            if (!f) return Fail(command, "no static field \"" + w[2].text + "\"");
            if (!f->fromText(w[3].text, error)) Fail(command, error);
            return;
        }
        GameObject* o = resolve(2);
        if (!o) return;
        SplitDotted(w[3].text, holder, field);
        Component* c = ComponentOn(o, holder, error);
        if (!c) return Fail(command, error);
        const FieldInfo* f = c->type().FindField(field);
        if (!f) return Fail(command, "\"" + holder + "\" has no field \"" + field + "\"");
        const TextLookup lookup = [&world](std::string_view ref, std::string& e) {
            return Resolve(world, std::string(ref), e);
        };
        if (!f->fromText(*c, w[4].text, lookup, error)) Fail(command, error);
    } else if (verb == "print") {
        const std::string& what = w[1].text;
        if (what == "pref") {
            const std::string& key = w[2].text;
            Print("pref " + key + " = " +
                  (StoredAsString(key) ? PlayerPrefs::GetString(key) : std::to_string(PlayerPrefs::GetInt(key))));
        } else if (what == "active") {
            if (GameObject* o = resolve(2))
                Print("active " + w[2].text + " = " + (o->activeInHierarchy() ? "true" : "false"));
        } else if (what == "pos") {
            if (GameObject* o = resolve(2)) Print("pos " + w[2].text + " = " + FormatPosition(o->transform()->position()));
        } else if (what == "field") {
            GameObject* o = resolve(2);
            if (!o) return;
            std::string typeName, field;
            SplitDotted(w[3].text, typeName, field);
            Component* c = ComponentOn(o, typeName, error);
            if (!c) return Fail(command, error);
            const FieldInfo* f = c->type().FindField(field);
            if (!f) return Fail(command, "\"" + typeName + "\" has no field \"" + field + "\"");
            Print("field " + w[2].text + " " + w[3].text + " = " + f->toText(*c));
        } else if (what == "static") {
            std::string holder, field;
            SplitDotted(w[2].text, holder, field);
            const HolderInfo* h = TypeRegistry::FindHolder(holder);
            const StaticFieldInfo* f = h ? h->FindField(field) : nullptr;
            if (!f) return Fail(command, "no static field \"" + w[2].text + "\"");
            Print("static " + w[2].text + " = " + f->toText());
        } else if (what == "timescale") {
            Print("timescale = " + FormatFloat(Time::timeScale));
        } else if (what == "scene") {
            Print("scene = " + SceneManager::GetActiveScene().name);
        }
    } else if (verb == "quit") {
        Application::Quit();
    } else {
        std::vector<std::string> args;
        for (size_t i = 1; i < w.size(); ++i) args.push_back(w[i].text);
        error = verbs()[verb](args);
        if (!error.empty()) Fail(command, error);
    }
}

} // namespace gw
