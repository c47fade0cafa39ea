// Component factories by name and the typed reads of their layout parameters.
#include "game/layout/component_registry.h"

#include <charconv>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/log.h"

namespace game::layout {
namespace {

// Succeeds only when the whole text is the number: "12" reads as 12, while "12px" stops before the
// end, and empty text, a leading space or an overflow fails too. After a failure the content of
// out is not to be used, since "12px" has already stored 12.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Shared by every Params and by the layout builder, and not owned: whoever sets it must set it
// back to null before the collector is destroyed.
ReferenceAudit* audit = nullptr;

}  // namespace

std::optional<engine::Color> hexColour(std::string_view text) noexcept {
    unsigned long bits = 0;
    const char* end = text.data() + text.size();
    // The length is tested first so that text[0] exists. At most eight hex digits follow the '#',
    // which fit an unsigned long of 32 bits, and a stray character leaves ptr short of the end.
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     std::from_chars(text.data() + 1, end, bits, 16).ptr == end;
    if (!hex) return std::nullopt;
    // Cuts one byte out of the number and scales it to 0..1. "#ff8000" gives bits 0xff8000, so red
    // is 255/255 = 1, green 128/255 = about 0.5 and blue 0. With an alpha pair each colour sits
    // eight bits higher, hence the shifts from 24 below.
    const auto part = [&](int shift) { return static_cast<float>((bits >> shift) & 0xff) / 255.0f; };
    if (text.size() == 7) return engine::Color{part(16), part(8), part(0), 1};
    return engine::Color{part(24), part(16), part(8), part(0)};
}

void setReferenceAudit(ReferenceAudit* a) noexcept {
    audit = a;
}
ReferenceAudit* referenceAudit() noexcept {
    return audit;
}

void Params::noteAbsent(std::string_view key, std::string_view fallback) const {
    if (audit)
        audit->absent.push_back({std::string(file_), object_.path(), std::string(type_), std::string(key),
                                 std::string(fallback)});
}

void Params::noteUnresolved(std::string_view key, std::string_view value) const {
    if (audit)
        audit->unresolved.push_back(
            {std::string(file_), object_.path(), std::string(type_), std::string(key), std::string(value)});
}

// The fallback is noted as well as a written name, so a walk also checks the defaults that
// factories rely on. An empty name means no template and is left out.
std::string Params::templateName(std::string_view key, std::string fallback) const {
    std::string name = string(key, std::move(fallback));
    if (audit && !name.empty())
        audit->templates.push_back(
            {std::string(file_), object_.path(), std::string(type_), std::string(key), name});
    return name;
}

// Only logs; each caller returns its own default afterwards, so a bad value does not stop the
// component from being built.
void Params::complain(std::string_view key, std::string_view value, const char* expected) const {
    engine::log::warn("layout ", file_, ": ", object_.path(), ": parameter ", key, " = \"", value,
                      "\" is not ", expected, "; using the default");
}

const std::vector<std::string>& Params::list(std::string_view key) const {
    // Static because the function returns a reference: an absent key needs an empty list that
    // outlives the call.
    static const std::vector<std::string> none;
    auto it = values_.find(key);
    return it == values_.end() ? none : it->second;
}

std::string Params::string(std::string_view key, std::string fallback) const {
    const auto& values = list(key);
    // Only the first value of an array counts. A key written with empty text returns that empty
    // text, not the fallback.
    return values.empty() ? fallback : values.front();
}

int Params::integer(std::string_view key, int fallback) const {
    const auto& values = list(key);
    if (values.empty()) return fallback;
    int v = 0;
    // A fraction such as "3.5" is refused rather than cut to 3, because the parse stops at the
    // point.
    if (parseNumber(std::string_view(values.front()), v)) return v;
    complain(key, values.front(), "a whole number");
    return fallback;
}

float Params::number(std::string_view key, float fallback) const {
    const auto& values = list(key);
    if (values.empty()) return fallback;
    float v = 0;
    if (parseNumber(std::string_view(values.front()), v)) return v;
    complain(key, values.front(), "a number");
    return fallback;
}

engine::Vec3 Params::vec3(std::string_view key) const {
    const auto& values = list(key);
    if (values.empty()) return {};
    float v[3] = {0, 0, 0};
    bool ok = values.size() == 2 || values.size() == 3;
    // ok is tested before each read, so a list of four or more values never reaches past v[2], and
    // the first bad number ends the loop.
    for (std::size_t i = 0; ok && i < values.size(); ++i) ok = parseNumber(std::string_view(values[i]), v[i]);
    if (!ok) {
        engine::log::warn("layout ", file(), ": ", key, " is not [x, y, z]; the scene's placement stays");
        return {};
    }
    return {v[0], v[1], v[2]};
}

bool Params::flag(std::string_view key, bool fallback) const {
    const auto& values = list(key);
    if (values.empty()) return fallback;
    // Exact, case-sensitive matches: "True" or "yes" is logged and gives the fallback.
    if (values.front() == "true" || values.front() == "1") return true;
    if (values.front() == "false" || values.front() == "0") return false;
    complain(key, values.front(), "true or false");
    return fallback;
}

// A path without a leading dot is looked up from the layout root; one with a dot starts at self
// and climbs one parent for each "../". From Kitchen/Pan, "@../../Cup1" climbs to Kitchen, then to
// the root, and finds Cup1 there.
engine::Object* Params::resolve(engine::Object& layoutRoot, engine::Object& self,
                                std::string_view reference) {
    // The length test also guarantees that path is not empty, which path.front() needs below.
    if (reference.size() < 2 || reference.front() != '@') return nullptr;
    std::string_view path = reference.substr(1);
    if (path.front() != '.') return layoutRoot.find(path);
    engine::Object* at = &self;
    while (true) {
        if (path == ".") return at;
        if (path.starts_with("./")) return path.size() > 2 ? at->find(path.substr(2)) : at;
        if (path == ".." || path.starts_with("../")) {
            // Never above the layout root: the layout cannot reach into the scene around it.
            if (at == &layoutRoot) return nullptr;
            at = at->parent();
            if (!at) return nullptr;
            if (path == "..") return at;
            path.remove_prefix(3);
            if (path.empty()) return at;
            // A plain name ends the climb and is looked up below the object reached; another dot
            // goes round the loop again.
            if (path.front() != '.') return at->find(path);
            continue;
        }
        // Reached by a dotted start that is none of the forms above, such as ".Cup".
        return nullptr;
    }
}

engine::Object* Params::object(std::string_view key) const {
    const auto& values = list(key);
    if (values.empty()) {
        // An absent key is noted for the audit but not logged, unlike a reference that is written
        // and names nothing. That keeps optional references quiet.
        noteAbsent(key, {});
        return nullptr;
    }
    engine::Object* o = resolve(root_, object_, values.front());
    if (!o) {
        complain(key, values.front(), "an object of the layout");
        noteUnresolved(key, values.front());
    }
    return o;
}

std::vector<engine::Object*> Params::objects(std::string_view key) const {
    std::vector<engine::Object*> out;
    for (const std::string& v : list(key)) {
        engine::Object* o = resolve(root_, object_, v);
        if (!o) {
            complain(key, v, "an object of the layout");
            noteUnresolved(key, v);
        }
        // The null is kept so that result i still belongs to value i, for factories that pair this
        // list with another by position. Callers must check each entry.
        out.push_back(o);
    }
    return out;
}

void ComponentRegistry::registerComponent(std::string type, ComponentFactory factory) {
    factories_[std::move(type)] = std::move(factory);
}

bool ComponentRegistry::has(std::string_view type) const {
    return factories_.find(type) != factories_.end();
}

// The pointer leads into the map. Later registrations do not move it, but registering the same
// type again changes the factory behind it.
const ComponentFactory* ComponentRegistry::find(std::string_view type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::types() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

bool ComponentRegistry::firstMiss(std::string_view type) const {
    // emplace reports true only when the name was not in the set yet, so asking is also what marks
    // the name as seen. The set is mutable because builders hold the registry as const.
    return missed_.emplace(type).second;
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.registerComponent("Button", [](engine::Object& o, const Params& p) {
        o.add<engine::Button>().interactable = p.flag("interactable", true);
        o.raycastTarget = true;
    });
    // clips: "Name:seconds"; each trigger enters the state of its own name from any state.
    registry.registerComponent("Animator", [](engine::Object& o, const Params& p) {
        auto& anim = o.add<engine::Animator>();
        anim.defaultState = p.string("default");
        for (const std::string& clip : p.list("clips")) {
            // Splits at the first colon: "Chop:0.5" gives the clip Chop lasting 0.5 seconds.
            // "Chop:" leaves empty text, which is no number, so that clip is skipped while the
            // others are still added.
            const auto colon = clip.find(':');
            float seconds = 0;
            if (colon == std::string::npos ||
                !parseNumber(std::string_view(clip).substr(colon + 1), seconds) || seconds < 0) {
                engine::log::warn("layout ", p.file(), ": ", o.path(), ": clip \"", clip,
                                  "\" is not Name:seconds; skipped");
                continue;
            }
            anim.addClip(clip.substr(0, colon), seconds);
        }
        for (const std::string& trigger : p.list("triggers"))
            anim.addTransition({"*", trigger, engine::Animator::Transition::When::Trigger, trigger});
    });
}

ComponentRegistry& componentRegistry() {
    // Filled on the first call, so the engine's components are present before an area can add its
    // own, whatever order the areas start in. An area that registers "Button" therefore replaces
    // the engine's.
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerEngineComponents(r);
        return r;
    }();
    return registry;
}

void registerComponent(std::string type, ComponentFactory factory) {
    componentRegistry().registerComponent(std::move(type), std::move(factory));
}

}  // namespace game::layout
