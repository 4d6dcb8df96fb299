/*
 * Keeps one process-wide table of factories by export name, with the children each name declares
 * and the symbols that code requires. Registrars fill it through instance(); lookups then read it,
 * and needsDigest() reduces its contents to one hash.
 */
#include "runtime/art/ClassRegistry.h"

#include "runtime/core/ContentHash.h"
#include "runtime/display/Clip.h"

namespace rt {

ClassRegistry& ClassRegistry::instance() {
    // The runtime roles are registered here, not by static registrars, so they exist whatever the
    // linker keeps and whenever the first lookup happens.
    static ClassRegistry r = [] {
        ClassRegistry c;
        c.add("Clip",
              [](const SymbolDef* s) -> std::shared_ptr<DisplayNode> { return std::make_shared<Clip>(s); });
        return c;
    }();
    return r;
}

// A name added again replaces its earlier factory. Without `children` the earlier declarations are
// erased too, so they cannot outlive the class they described.
void ClassRegistry::add(const std::string& name, Factory f, Declarations children) {
    factories_[name] = std::move(f);
    if (children)
        children_[name] = std::move(children);
    else
        children_.erase(name);
}

void ClassRegistry::remove(const std::string& name) {
    factories_.erase(name);
    children_.erase(name);
}

ChildDecls ClassRegistry::children(const std::string& name) const {
    const auto it = children_.find(name);
    // Declarations are stored as functions and run on each call, so registering a class does not
    // build its child set.
    return it == children_.end() ? ChildDecls{} : it->second();
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories_)
        out.push_back(name);
    return out;
}

// The maps and the set iterate in sorted order, so the digest does not depend on the order of
// registration. A declared child becomes a line such as "child Hero animMan any required frame
// 56".
std::string ClassRegistry::needsDigest() const {
    std::string all;
    for (const auto& [name, f] : factories_)
        all += "class " + name + "\n";
    for (const auto& [name, decls] : children_)
        for (const ChildDecl& d : decls()) {
            all += "child " + name + " " + d.path + (d.kind == ChildKind::Text ? " text" : " any") +
                   (d.required ? " required" : " optional");
            for (int f : d.frames)
                all += " frame " + std::to_string(f);
            for (const std::string& l : d.labels)
                all += " label " + l;
            all += "\n";
        }
    for (const std::string& s : requiredSymbols_)
        all += "symbol " + s + "\n";
    return contentHashHex(all);
}

const ClassRegistry::Factory* ClassRegistry::find(const std::string& name) const {
    auto it = factories_.find(name);
    // Points into the map: other additions leave it valid, but removing this name ends it.
    return it == factories_.end() ? nullptr : &it->second;
}

} // namespace rt
