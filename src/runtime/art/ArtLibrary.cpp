/*
 * Looks up symbols, recipes and settings, and builds display nodes from them. The lookups take
 * mutex_ and go through symbolLocked or recipeLocked, which convert an indexed entry on first use.
 * create and symbol placements meet in build, which finds the definition, picks a factory,
 * constructs the node, binds its art and then enters its first frame. Shape and text placements
 * are made directly in createPlacement.
 */
#include "runtime/art/ArtLibrary.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextLabel.h"

#include <exception>

namespace rt {

namespace {
// Not owned: whoever calls setCurrent must keep the library alive, or set another or null before
// it goes.
ArtLibrary* currentLibrary = nullptr;
} // namespace

ArtLibrary& ArtLibrary::current() {
    // Before the host sets one, an empty library: lookups find nothing instead of crashing.
    static ArtLibrary empty;
    return currentLibrary ? *currentLibrary : empty;
}

void ArtLibrary::setCurrent(ArtLibrary* lib) {
    currentLibrary = lib;
}

void ArtLibrary::addSymbol(std::unique_ptr<SymbolDef> def) {
    if (!def) return;
    // loadJson calls this with mutex_ already held, which works because the mutex is recursive.
    std::lock_guard lock(mutex_);
    std::string name = def->name;
    // Replacing a symbol destroys the old definition, so pointers to it must not be in use any
    // more.
    symbols_[name] = std::move(def);
}

const SymbolDef* ArtLibrary::symbol(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return symbolLocked(name);
}

const SymbolDef* ArtLibrary::symbolLocked(const std::string& name) const {
    auto it = symbols_.find(name);
    if (it != symbols_.end()) return it->second.get();
    // indexed_ is null for a library loaded whole and after convertAll; symbols_ is then all there
    // is.
    return indexed_ ? convertIndexed(name) : nullptr;
}

const nlohmann::json* ArtLibrary::sound(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return recipeLocked(sounds_, false, name);
}

const nlohmann::json* ArtLibrary::music(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return recipeLocked(music_, true, name);
}

std::string ArtLibrary::setting(const std::string& key, const std::string& fallback) const {
    if (!settings_.is_object()) return fallback;
    auto it = settings_.find(key);
    if (it == settings_.end() || it->is_null()) return fallback;
    // Strings come back without quotes, other values as their JSON text: true gives "true".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::shared_ptr<DisplayNode> ArtLibrary::create(const std::string& name) const {
    return build(name, nullptr);
}

std::shared_ptr<DisplayNode> ArtLibrary::createIfKnown(const std::string& name) const {
    if (!has(name) && !ClassRegistry::instance().has(name)) return nullptr;
    return create(name);
}

std::shared_ptr<DisplayNode> ArtLibrary::build(const std::string& name, const PlacementDef* placement) const {
    // A linked placement already carries its definition and saves the lookup; an unlinked one is
    // tried again by name.
    const SymbolDef* s = placement && placement->symbolDef ? placement->symbolDef : symbol(name);
    auto& registry = ClassRegistry::instance();
    const ClassRegistry::Factory* factory = nullptr;
    if (s) {
        // The first registered name wins. A symbol "door" with class "Gate" and base "Button"
        // tries Gate, then door, then Button, and becomes a Clip if none is registered.
        factory = registry.find(s->className.empty() ? s->name : s->className);
        if (!factory) factory = registry.find(name);
        if (!factory && !s->base.empty()) {
            factory = registry.find(s->base);
            if (!factory)
                Log::warnOnce("ArtLibrary.base." + s->base, "art symbol '" + s->name + "': unknown role '" +
                                                                s->base + "', built as a Clip");
        }
    } else {
        factory = registry.find(name);
    }
    if (!s && !factory) {
        Log::warn("ArtLibrary: no symbol or class named '" + name + "'");
        return nullptr;
    }

    std::shared_ptr<DisplayNode> node;
    try {
        // The factory gets a null symbol when only a class has the name. An exception from a
        // constructor costs this one node, not the whole scene.
        node = factory ? (*factory)(s) : std::make_shared<Clip>(s);
    } catch (const std::exception& e) {
        Log::warn("ArtLibrary: building '" + name + "' failed: " + e.what());
        return nullptr;
    }
    if (!node) {
        Log::warn("ArtLibrary: the class for '" + name + "' built nothing");
        return nullptr;
    }
    node->bindArt(s, placement);
    if (placement) {
        node->setName(placement->name);
        // Unset flags leave whatever the class chose in its constructor.
        if (placement->mouseEnabled) node->mouseEnabled = *placement->mouseEnabled;
        if (placement->mouseChildren) node->mouseChildren = *placement->mouseChildren;
    }
    if (auto clip = dynamic_cast<Clip*>(node.get())) {
        // Entered only after the art, name and mouse flags are in place, so whatever the frame
        // sets off finds them.
        clip->enterInitialFrame();
        // Frame 1 has just been entered, so only a later start needs a jump. Start frame 5 with
        // startStopped goes to 5 and stops; start frame 1 with it takes the plain stop below.
        if (placement && placement->startFrame > 1) {
            if (placement->startStopped)
                clip->gotoAndStop(placement->startFrame);
            else
                clip->gotoAndPlay(placement->startFrame);
        } else if (placement && placement->startStopped) {
            clip->stop();
        }
    }
    return node;
}

std::shared_ptr<DisplayNode> ArtLibrary::createPlacement(const PlacementDef& p) const {
    std::shared_ptr<DisplayNode> node;
    switch (p.kind) {
    case PlacementDef::Kind::Symbol:
        // Returns straight away because build does the binding, name and flags itself; the other
        // kinds share the steps after the switch.
        return build(p.symbol, &p);
    case PlacementDef::Kind::Shape:
        node = std::make_shared<DisplayNode>();
        if (p.shape) node->graphics() = *p.shape;
        break;
    case PlacementDef::Kind::Text: {
        auto label = p.text ? std::make_shared<TextLabel>(p.text->width, p.text->height, p.text->style)
                            : std::make_shared<TextLabel>();
        if (p.text) {
            label->setText(p.text->text);
            label->maxChars = p.text->maxChars;
            label->input = p.text->input;
        }
        node = label;
        break;
    }
    }
    // Null because no symbol stands behind a shape or text. These steps mirror those in build, so
    // a new placement field that applies to all kinds has to be handled in both.
    node->bindArt(nullptr, &p);
    node->setName(p.name);
    if (p.mouseEnabled) node->mouseEnabled = *p.mouseEnabled;
    if (p.mouseChildren) node->mouseChildren = *p.mouseChildren;
    return node;
}

} // namespace rt
