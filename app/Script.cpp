/*
 * Turns lines of text into checked commands and carries them out against a World as their time or
 * frame comes. Parsing splits a line into words, finds the command in the one table that holds the
 * built-in verbs, and checks argument counts and shapes without needing a World. Playing looks the
 * verb up again and hands it the remaining words, the World and a way to report failure. The
 * running half reads numbers, integers and phases without testing them, so a command must have
 * passed the check before it is run. Names that depend on the loaded scene or on type information
 * are looked up only at run time, and a failure there stops the script. Verbs registered from
 * outside must be in place before a script that uses them is parsed, or their lines are refused as
 * unknown.
 */
#include "app/Script.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <span>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFile.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PlaceAtRest.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Button.h"

namespace gw {
namespace {

// The map is built on the first call, so a verb can be registered during static initialisation,
// whatever order the program's files are initialised in.
std::map<std::string, ScriptPlayer::Handler>& verbs() {
    static std::map<std::string, ScriptPlayer::Handler> v;
    return v;
}

// Appends to `words` and does not clear it; an empty list is how it knows that a '#' opens the
// line. A quote is special only at the start of a word, so ab"c is one plain word, while "a"b
// gives two words, the first of them quoted. The quoted flag is kept because some verbs choose a
// type by it. False means `error` is set and `words` may hold the part read so far.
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
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            words.push_back({line.substr(start, i - start), false});
        }
    }
    return true;
}

// Empty for text that is not a number. The parse-time checks test for that, which lets
// ScriptStep::number read the value without asking again.
std::optional<double> Number(const std::string& text) {
    auto v = detail::ParseFloat(text);
    if (!v) return std::nullopt;
    return static_cast<double>(*v);
}

// Accepts an object path without a slash at either end, or #Type, #Type.field and #Type.field[N].
// Only the shape is judged: "#Tank.wheels[2]" passes with type "Tank", field "wheels" and index 2
// even if no such type exists, which Resolve reports when the command runs. The index must parse
// and the bracket must close the text, because Resolve takes the number without testing it.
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

// Splits at the first dot, so "A.b.c" gives "A" and "b.c". Text with an empty side is refused, and
// the outputs are then left untouched.
bool SplitDotted(const std::string& text, std::string& left, std::string& right) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    left = text.substr(0, dot);
    right = text.substr(dot + 1);
    return true;
}

// The longest finite float has 39 digits before the point; with the sign, the point, three
// decimals and the terminator that is 45 bytes, which the buffer holds.
std::string Fixed3(float v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    // Values that round to zero from below print as 0.000, not -0.000.
    return std::string(buffer) == "-0.000" ? "0.000" : buffer;
}

std::string FormatPosition(Vector3 p) {
    return Fixed3(p.x) + " " + Fixed3(p.y) + " " + Fixed3(p.z);
}

// Results go to stdout, while Fail and Warn write to stderr, so the output of the print commands
// can be captured by itself.
void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Finds the object a reference means, or returns null with the reason in `error`. A path is looked
// up in the world; "#Type" gives the object carrying such a component, and "#Type.field" gives the
// object which that component's field points at.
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
    // The first match in the world's object order wins, so with several carriers of a type the
    // reference depends on that order. Destroyed objects still in the list are passed over;
    // whether an object is active is not asked here.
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
    // A field without brackets is read at index 0; "wheels[2]" is cut into the name "wheels" and
    // the index 2 before the field lookup, which knows only bare names.
    int index = 0;
    if (const size_t bracket = field.find('['); bracket != std::string::npos) {
        index =
            static_cast<int>(*detail::ParseInteger(field.substr(bracket + 1, field.size() - bracket - 2)));
        field = field.substr(0, bracket);
    }
    const FieldInfo* f = type->FindField(field);
    // `target` is set only on fields that can point at an object, so a number field ends here with
    // the same message as a missing one.
    if (!f || !f->target) {
        error = "\"" + typeName + "\" has no reference field \"" + field + "\"";
        return nullptr;
    }
    GameObject* target = f->target(*holder, index);
    if (!target) error = "\"" + ref + "\" points at nothing";
    return target;
}

// An unknown type and a type missing from this object get the same message. `object` must not be
// null, since the message needs its path.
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

// Asks for the key with a marker as the fallback: getting the marker back means no string is
// stored there, so the caller reads the key as an integer.
bool StoredAsString(const std::string& key) {
    static const std::string marker = "\x01";
    return PlayerPrefs::GetString(key, marker) != marker;
}

// Compares with the names Input itself gives the phases, so the script's spelling cannot drift
// from them; any other text gives nothing.
std::optional<Touch::Phase> PhaseNamed(const std::string& name) {
    for (auto p : {Touch::Phase::Began, Touch::Phase::Moved, Touch::Phase::Stationary, Touch::Phase::Ended,
                   Touch::Phase::Canceled})
        if (Input::PhaseName(p) == name) return p;
    return std::nullopt;
}

// FNV-1a over the state a run ends in: every terrain's heights and every rigid body's pose, in the
// world's own object order, so two runs that end alike print the same hash.
class StateHash {
  public:
    // Each byte is mixed in before the multiplication, so the result depends on the order of the
    // bytes as well as on their values.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    void Float(float v) {
        if (v == 0.0f) v = 0.0f; // -0 and 0 are the same pose
        Bytes(&v, sizeof v);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The counts printed beside the hash show how much went into it: with 0 terrains and 0 bodies the
// hash is just its starting value. Changing the order of the objects or of the values fed in
// changes the result for the same world.
std::string WorldStateHash(World& world) {
    StateHash h;
    int terrains = 0, bodies = 0;
    for (const auto& o : world.objects()) {
        if (o->destroyed()) continue;
        // A terrain without data is neither hashed nor counted. Heights go in as raw floats,
        // resolution times resolution of them; an object that is also a body adds its pose after
        // them.
        if (const auto* t = o->GetComponent<Terrain>(); t && t->terrainData) {
            const int n = t->terrainData->heightmapResolution();
            h.Bytes(t->terrainData->heights(),
                    static_cast<size_t>(n) * static_cast<size_t>(n) * sizeof(float));
            ++terrains;
        }
        if (o->GetComponent<Rigidbody>()) {
            const Vector3 p = o->transform()->position();
            const Quaternion q = o->transform()->rotation();
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
                h.Float(v);
            ++bodies;
        }
    }
    char text[96];
    std::snprintf(text, sizeof text, "%016llx (%d terrains, %d bodies)",
                  static_cast<unsigned long long>(h.value()), terrains, bodies);
    return text;
}

} // namespace

// --- the verbs ------------------------------------------------------------------------------------

// One command being carried out: its arguments (the words after the verb's name) and the world.
struct ScriptStep {
    World& world;
    ScriptPlayer& player;
    const ScriptCommand& command;
    // A view into the command's own words, so the step must not outlive the command.
    std::span<const ScriptWord> a;
    std::string error;

    // No range check: the verb's `counts` have settled how many arguments there are, and verbs
    // with optional ones look at a.size() first.
    const std::string& operator[](size_t i) const { return a[i].text; }
    // Reads the number without testing it, so every argument used this way has to be covered by
    // Num or Numbers in the verb's check.
    float number(size_t i) const { return static_cast<float>(*Number(a[i].text)); }
    // Ends the script and asks the application to quit, whereas warn only prints and lets the next
    // command run.
    void fail(const std::string& reason) { player.Fail(command, reason); }
    void warn(const std::string& reason) { player.Warn(command, reason); }
    // Reports the failure itself, so a caller that gets null just returns; failing again would
    // print a second message.
    GameObject* resolve(size_t i) {
        GameObject* o = Resolve(world, a[i].text, error);
        if (!o) fail(error);
        return o;
    }
    // The component named by "Type.member" in argument i on the object of argument r; the member
    // name goes to `member`.
    Component* component(size_t r, size_t i, std::string& type, std::string& member) {
        GameObject* o = resolve(r);
        if (!o) return nullptr;
        SplitDotted(a[i].text, type, member);
        Component* c = ComponentOn(o, type, error);
        if (!c) fail(error);
        return c;
    }
    // Test the returned pointer, not `c`: when the component exists but lacks the field, `c` is
    // set and the result is null.
    const FieldInfo* field(size_t r, size_t i, Component*& c) {
        std::string type, name;
        c = component(r, i, type, name);
        if (!c) return nullptr;
        const FieldInfo* f = c->type().FindField(name);
        if (!f) fail("\"" + type + "\" has no field \"" + name + "\"");
        return f;
    }
    // An unknown holder and an unknown field of a known holder end in the same message.
    const StaticFieldInfo* staticField(size_t i) {
        std::string holder, name;
        SplitDotted(a[i].text, holder, name);
        const HolderInfo* h = TypeRegistry::FindHolder(holder);
        const StaticFieldInfo* f = h ? h->FindField(name) : nullptr;
        if (!f) fail("no static field \"" + a[i].text + "\"");
        return f;
    }
};

namespace {

using Args = std::span<const ScriptWord>;

// Like the helpers below, returns an empty string when the argument is fine, else the text to
// show.
std::string Ref(Args a, size_t i) {
    return ValidReference(a[i].text) ? std::string{} : "bad reference \"" + a[i].text + "\"";
}
std::string Num(Args a, size_t i) {
    return Number(a[i].text) ? std::string{} : "bad number \"" + a[i].text + "\"";
}
// Checks only that there is a name on both sides of the dot; whether the type and the member exist
// is found out when the command runs.
std::string Dotted(Args a, size_t i) {
    std::string l, r;
    return SplitDotted(a[i].text, l, r) ? std::string{} : "expected Name.member, got \"" + a[i].text + "\"";
}
// Gives the leftmost problem. All the checks have already run by the time this is called, so none
// may rely on an earlier one having passed.
std::string First(std::initializer_list<std::string> errors) {
    for (const auto& e : errors)
        if (!e.empty()) return e;
    return {};
}
// Covers everything from `from` to the end, so the optional arguments of mouse and move are
// checked whenever they are given.
std::string Numbers(Args a, size_t from) {
    for (size_t i = from; i < a.size(); ++i)
        if (auto e = Num(a, i); !e.empty()) return e;
    return {};
}

// Which argument counts a verb takes, as a set of bits.
constexpr std::uint64_t Takes(std::initializer_list<int> counts) {
    // Bit n stands for n arguments: Takes({2, 3}) is 4 + 8 = 12. A count must therefore lie
    // between 0 and 63.
    std::uint64_t bits = 0;
    for (int c : counts)
        bits |= 1ull << c;
    return bits;
}
// AtLeast(2) clears bits 0 and 1 and sets the rest up to 63; Check refuses longer lines before it
// looks at the bits.
constexpr std::uint64_t AtLeast(int n) {
    return ~0ull << n;
}

// One row of the command table. `check` runs when the line is read and has no world; `run` comes
// later and relies on what `check` has proved. Both are plain function pointers, so their lambdas
// cannot capture anything.
struct Verb {
    std::string_view name;  // one word, or two for the forms of pref, set and print
    std::string_view usage; // shown as "usage: ..." when the count is wrong or `check` says so
    std::uint64_t counts;   // the argument counts it takes (after the name)
    // Returns an error text, empty when the arguments are fine; "usage" asks for the usage line.
    std::string (*check)(Args);
    void (*run)(ScriptStep&);
};

std::string NoCheck(Args) {
    return {};
}

// The one table of the script's commands: name, usage, the check made when the script is read,
// and what running it does.
const Verb kVerbs[] = {
    {"axis", "axis NAME VALUE", Takes({2}), [](Args a) { return Num(a, 1); },
     [](ScriptStep& s) { Input::SetAxis(s[0], s.number(1)); }},
    {"key", "key NAME down|up", Takes({2}),
     [](Args a) { return a[1].text == "down" || a[1].text == "up" ? std::string{} : "usage"; },
     [](ScriptStep& s) { Input::SetKey(s[0], s[1] == "down"); }},
    {"mouse", "mouse X Y [Z]", Takes({2, 3}), [](Args a) { return Numbers(a, 0); },
     [](ScriptStep& s) {
         // With two arguments Z is 0.
         Input::SetMousePosition({s.number(0), s.number(1), s.a.size() == 3 ? s.number(2) : 0.0f});
     }},
    {"touches", "touches [FINGER X Y DX DY began|moved|stationary|ended|canceled]...",
     Takes({0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}),
     [](Args a) {
         // Each touch takes six words, and only multiples of six get past the count test, so a[i +
         // 5] exists in every round.
         for (size_t i = 0; i < a.size(); i += 6) {
             if (!detail::ParseInteger(a[i].text)) return "bad integer \"" + a[i].text + "\"";
             for (size_t k = 1; k < 5; ++k)
                 if (auto e = Num(a, i + k); !e.empty()) return e;
             if (!PhaseNamed(a[i + 5].text)) return "bad touch phase \"" + a[i + 5].text + "\"";
         }
         return std::string{};
     },
     [](ScriptStep& s) {
         // The whole list is handed over at once: a line of twelve arguments gives two touches,
         // and a bare "touches" gives an empty list.
         std::vector<Touch> touches;
         for (size_t i = 0; i < s.a.size(); i += 6)
             touches.push_back({static_cast<int>(*detail::ParseInteger(s[i])),
                                {s.number(i + 1), s.number(i + 2)},
                                {s.number(i + 3), s.number(i + 4)},
                                *PhaseNamed(s[i + 5])});
         Input::SetTouches(std::move(touches));
     }},
    {"click", "click REF", Takes({1}), [](Args a) { return Ref(a, 0); },
     [](ScriptStep& s) {
         GameObject* o = s.resolve(0);
         if (!o) return;
         auto* button = o->GetComponent<Button>();
         // Naming something that is not a button is a mistake in the script and stops it; a button
         // that refuses the press depends on the state of the game and only warns.
         if (!button) return s.fail("\"" + s[0] + "\" is not a button");
         if (!button->Press()) s.warn("\"" + s[0] + "\" is not interactable");
     }},
    {"show", "show REF", Takes({1}), [](Args a) { return Ref(a, 0); },
     [](ScriptStep& s) {
         if (GameObject* o = s.resolve(0)) o->SetActive(true);
     }},
    {"hide", "hide REF", Takes({1}), [](Args a) { return Ref(a, 0); },
     [](ScriptStep& s) {
         if (GameObject* o = s.resolve(0)) o->SetActive(false);
     }},
    {"call", "call REF Component.operation [ARG...]", AtLeast(2),
     [](Args a) {
         return First({Ref(a, 0), Dotted(a, 1)});
     },
     [](ScriptStep& s) {
         std::string type, operation;
         Component* c = s.component(0, 1, type, operation);
         if (!c) return;
         // Arguments are passed on as text, without their quoted flags; making sense of them is
         // left to the operation.
         std::vector<std::string> args;
         for (size_t i = 2; i < s.a.size(); ++i)
             args.push_back(s[i]);
         // An overloaded operation is the one taking as many arguments as the line gives.
         const OperationInfo* op = c->type().FindOperation(operation, args.size());
         // When no form takes this many arguments, the lookup by name alone decides, so "has no
         // operation" is said only when that finds nothing either.
         if (!op) op = c->type().FindOperation(operation);
         if (!op) return s.fail("\"" + type + "\" has no operation \"" + operation + "\"");
         if (!op->call(*c, args, s.error)) s.fail(operation + ": " + s.error);
     }},
    {"move", "move REF X Y Z [RX RY RZ]", Takes({4, 7}),
     [](Args a) {
         return First({Ref(a, 0), Numbers(a, 1)});
     },
     [](ScriptStep& s) {
         GameObject* o = s.resolve(0);
         if (!o) return;
         o->transform()->set_position({s.number(1), s.number(2), s.number(3)});
         // The rotation is left alone in the short form.
         if (s.a.size() == 7) o->transform()->set_eulerAngles({s.number(4), s.number(5), s.number(6)});
     }},
    // What the window's "reset machine" did, as a replay tells it.
    {"place", "place REF X Y Z YAW", Takes({5}),
     [](Args a) {
         return First({Ref(a, 0), Numbers(a, 1)});
     },
     [](ScriptStep& s) {
         GameObject* o = s.resolve(0);
         if (!o) return;
         PlaceAtRest(*o->transform(), {s.number(1), s.number(2), s.number(3)}, s.number(4));
     }},
    {"pref set", "pref set KEY VALUE", Takes({2}),
     [](Args a) {
         // The quotes choose the type: pref set K "18" stores a string and pref set K 18 an
         // integer. A quoted value is taken as it is, so only the unquoted one has to parse.
         if (a[1].quoted) return std::string{};
         const auto n = detail::ParseInteger(a[1].text);
         if (!n) return "bad integer \"" + a[1].text + "\" (quote a string)";
         // Saved integers are 32 bits; a wider number would be stored cut down to its low bits.
         if (*n < INT32_MIN || *n > INT32_MAX)
             return "integer \"" + a[1].text + "\" is outside the saved keys' 32-bit range";
         return std::string{};
     },
     [](ScriptStep& s) {
         // Has to branch on the same flag as the check does, since only unquoted values were
         // proved to be integers.
         if (s.a[1].quoted)
             PlayerPrefs::SetString(s[0], s[1]);
         else
             PlayerPrefs::SetInt(s[0], static_cast<int>(*detail::ParseInteger(s[1])));
     }},
    {"set field", "set field REF Component.field VALUE", Takes({3}),
     [](Args a) {
         return First({Ref(a, 0), Dotted(a, 1)});
     },
     [](ScriptStep& s) {
         Component* c = nullptr;
         const FieldInfo* f = s.field(0, 1, c);
         if (!f) return;
         World& world = s.world;
         // Lets fromText turn a reference in the value into an object of this world, by the same
         // lookup as the REF argument. The value is not checked when the script is read, because
         // what it may hold depends on the field, which is found only here.
         const TextLookup lookup = [&world](std::string_view ref, std::string& e) {
             return Resolve(world, std::string(ref), e);
         };
         if (!f->fromText(*c, s[2], lookup, s.error)) s.fail(s.error);
     }},
    {"set static", "set static Holder.field VALUE", Takes({2}), [](Args a) { return Dotted(a, 0); },
     [](ScriptStep& s) {
         if (const StaticFieldInfo* f = s.staticField(0))
             if (!f->fromText(s[1], s.error)) s.fail(s.error);
     }},
    {"print pref", "print pref KEY", Takes({1}), NoCheck,
     [](ScriptStep& s) {
         // A key with no string stored is printed through GetInt, so an integer key holding 18
         // gives "pref K = 18".
         const std::string& key = s[0];
         Print(
             "pref " + key + " = " +
             (StoredAsString(key) ? PlayerPrefs::GetString(key) : std::to_string(PlayerPrefs::GetInt(key))));
     }},
    {"print active", "print active REF", Takes({1}), [](Args a) { return Ref(a, 0); },
     [](ScriptStep& s) {
         if (GameObject* o = s.resolve(0))
             Print("active " + s[0] + " = " + (o->activeInHierarchy() ? "true" : "false"));
     }},
    {"print pos", "print pos REF", Takes({1}), [](Args a) { return Ref(a, 0); },
     [](ScriptStep& s) {
         if (GameObject* o = s.resolve(0))
             Print("pos " + s[0] + " = " + FormatPosition(o->transform()->position()));
     }},
    {"print field", "print field REF Component.field", Takes({2}),
     [](Args a) {
         return First({Ref(a, 0), Dotted(a, 1)});
     },
     [](ScriptStep& s) {
         Component* c = nullptr;
         if (const FieldInfo* f = s.field(0, 1, c))
             Print("field " + s[0] + " " + s[1] + " = " + f->toText(*c));
     }},
    {"print static", "print static Holder.field", Takes({1}), [](Args a) { return Dotted(a, 0); },
     [](ScriptStep& s) {
         if (const StaticFieldInfo* f = s.staticField(0)) Print("static " + s[0] + " = " + f->toText());
     }},
    {"print timescale", "print timescale", Takes({0}), NoCheck,
     [](ScriptStep&) { Print("timescale = " + FormatFloat(Time::timeScale)); }},
    {"print scene", "print scene", Takes({0}), NoCheck,
     [](ScriptStep&) { Print("scene = " + SceneManager::GetActiveScene().name); }},
    {"print statehash", "print statehash", Takes({0}), NoCheck,
     [](ScriptStep& s) { Print("statehash = " + WorldStateHash(s.world)); }},
    {"quit", "quit", Takes({0}), NoCheck, [](ScriptStep&) { Application::Quit(); }},
};

// Words that only open a two-word command, and what a line with none of its forms is told.
struct VerbGroup {
    std::string_view word;
    std::string (*error)(Args rest);
};
// Looked at only after FindVerb has found no full match, so that "print" or "set foo" gets a
// better hint than "unknown command".
const VerbGroup kGroups[] = {
    {"pref", [](Args) { return std::string("usage: pref set KEY VALUE"); }},
    {"set", [](Args) { return std::string("usage: set field|static ..."); }},
    {"print",
     [](Args rest) {
         return rest.empty() ? std::string("usage: print WHAT ...")
                             : "unknown print \"" + rest[0].text + "\"";
     }},
};

// The verb a line names and how many of its words that name takes.
const Verb* FindVerb(const std::vector<ScriptWord>& w, size_t& nameWords) {
    // `w` must not be empty, and `nameWords` is set only on a match. For "print pos X" it becomes
    // 2, leaving X as the only argument; "axis A 1" gives 1 and leaves two. Quoting is not looked
    // at, so a quoted verb name matches too.
    for (const Verb& v : kVerbs) {
        const size_t space = v.name.find(' ');
        if (space == std::string_view::npos) {
            if (w[0].text == v.name) return nameWords = 1, &v;
        } else if (w.size() >= 2 && w[0].text == v.name.substr(0, space) &&
                   w[1].text == v.name.substr(space + 1)) {
            return nameWords = 2, &v;
        }
    }
    return nullptr;
}

// Checks the shape of one command; returns an error text or empty.
std::string Check(const std::vector<ScriptWord>& w) {
    // Built-in verbs come first, then the words that open a two-word command, then registered
    // verbs. A registered verb that shares a name with either of the first two is therefore never
    // reached.
    size_t nameWords = 0;
    if (const Verb* v = FindVerb(w, nameWords)) {
        const Args a(w.data() + nameWords, w.size() - nameWords);
        // The size test comes first because shifting a 64-bit value by 64 or more is undefined.
        // For move the bits are 16 + 128 = 144: seven arguments give 144 >> 7 = 1 and pass, five
        // give 144 >> 5 = 4, whose low bit is 0, and get the usage line. The verb's own check runs
        // only on an accepted count, so it may index its arguments freely.
        std::string e = a.size() < 64 && (v->counts >> a.size() & 1) ? v->check(a) : "usage";
        return e == "usage" ? "usage: " + std::string(v->usage) : e;
    }
    for (const VerbGroup& g : kGroups)
        if (w[0].text == g.word) return g.error(Args(w.data() + 1, w.size() - 1));
    // Arguments of a registered verb are not checked here; its handler judges them when the
    // command runs.
    if (ScriptPlayer::HasVerb(w[0].text)) return {};
    return "unknown command \"" + w[0].text + "\"";
}

} // namespace

// --- parsing ------------------------------------------------------------------------------------

bool Script::ParseCommand(const std::string& line, std::vector<ScriptWord>& words, std::string& error) {
    // A blank or comment line succeeds with no words, so callers must test for that before using
    // words[0]. There is no "at" prefix here: only Script::Parse understands it.
    words.clear();
    if (!Tokenize(line, words, error)) return false;
    if (words.empty()) return true;
    error = Check(words);
    return error.empty();
}

// Writes words so that Tokenize reads the same texts back. A quoted word stays quoted, or the
// string "18" would return as an integer; an empty word needs quotes to exist at all, and a lone #
// would start a comment.
std::string Script::Format(const std::vector<ScriptWord>& words) {
    std::string line;
    for (const ScriptWord& w : words) {
        if (!line.empty()) line += ' ';
        const bool plain = !w.quoted && !w.text.empty() &&
                           w.text.find_first_of(" \t\r\"") == std::string::npos && w.text != "#";
        if (plain) {
            line += w.text;
            continue;
        }
        line += '"';
        for (char c : w.text) {
            // Escapes exactly the two characters Tokenize unescapes inside quotes.
            if (c == '"' || c == '\\') line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

void Script::Add(ScriptCommand command) {
    // The command must have at least one word. It is looked at before the move below empties it.
    if (command.words[0].text == "quit") hasQuit_ = true;
    commands_.push_back(std::move(command));
}

// Stops at the first bad line and returns nothing, with the name and line number in front of the
// message. A line without "at" takes the time of the line before it, starting from 0: after "at 2
// key Return down", a plain "key Return up" also runs at 2.
std::optional<Script> Script::Parse(const std::string& text, const std::string& name, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double time = 0.0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number in a message is the line's place in
        // the text.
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
            // The player runs lines in order, so an earlier time would quietly run late.
            if (*t < time) {
                error = name + ":" + std::to_string(number) + ": time " + words[1].text +
                        " is earlier than the line before it";
                return std::nullopt;
            }
            time = *t;
            // Drops "at" and its time, so Check and the player see the bare command.
            words.erase(words.begin(), words.begin() + 2);
        }
        problem = Check(words);
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        // A frame of -1 marks the command as timed; RunDue goes by the frame only when it is 0 or
        // more.
        script.Add({number, time, -1, std::move(words)});
    }
    return script;
}

// The file's path serves as the name in parse messages.
std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

// Registering a name again replaces its handler.
void ScriptPlayer::RegisterVerb(std::string verb, Handler handler) {
    verbs()[std::move(verb)] = std::move(handler);
}
bool ScriptPlayer::HasVerb(const std::string& verb) {
    return verbs().count(verb) > 0;
}

// --- running ------------------------------------------------------------------------------------

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& reason) {
    // Only records the failure and asks for the end; control returns to the running command, which
    // has to return by itself. RunDue sees failed_ and starts no further command.
    std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), command.line, reason.c_str());
    failed_ = true;
    Application::Quit();
}

void ScriptPlayer::Warn(const ScriptCommand& command, const std::string& reason) {
    std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), command.line, reason.c_str());
}

void ScriptPlayer::RunDue(World& world, double unscaledTime) {
    // Call once per frame: the frame count goes up at the end of each call, even when nothing was
    // due, and commands placed by frame depend on it.
    const auto& commands = script_.commands();
    auto due = [&](const ScriptCommand& c) {
        // Using "at or before" lets a command whose moment fell between two frames run on the next
        // one. The small allowance keeps a time summed from frame steps, ending a hair under the
        // written value, from delaying the command by a frame.
        return c.frame >= 0 ? c.frame <= frame_ : c.time <= unscaledTime + kTimeEpsilon;
    };
    // Stops at the first command not yet due, which is why the list must be in order. A failure
    // also holds back the rest of the same frame.
    while (next_ < commands.size() && !failed_ && due(commands[next_]))
        Run(world, commands[next_++]);
    ++frame_;
}

void ScriptPlayer::Run(World& world, const ScriptCommand& command) {
    const auto& w = command.words;
    // Told before the command takes effect, and before input is made quiet below.
    if (onRun) onRun(w);
    // What the command makes the game do is the command's doing: a recorder has the line already.
    Input::Quiet quiet;
    size_t nameWords = 0;
    if (const Verb* v = FindVerb(w, nameWords)) {
        ScriptStep step{world,
                        *this,
                        command,
                        std::span<const ScriptWord>(w.data() + nameWords, w.size() - nameWords),
                        {}};
        v->run(step);
        return;
    }
    // Registered verbs get the texts after their name, without the quoted flags.
    std::vector<std::string> args;
    for (size_t i = 1; i < w.size(); ++i)
        args.push_back(w[i].text);
    // Relies on Check having accepted the word because a handler was registered for it. An empty
    // answer means success; any other text fails the script.
    const std::string error = verbs()[w[0].text](args);
    if (!error.empty()) Fail(command, error);
}

} // namespace gw
