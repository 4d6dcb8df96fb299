#pragma once
// The checks across symbols and files, once the whole catalogue is loaded: unknown symbols, start
// frames past a symbol's end, joints' bodies, the children classes declare, fixtures' filled area,
// what "requires" names, and symbols that contain themselves.
#include "runtime/art/ArtValues.h"
#include "runtime/art/Children.h"

#include <optional>
#include <string>
#include <vector>

namespace rt::artload {

class Validator {
  public:
    Validator(const SymbolMap& symbols, std::vector<std::string>& problems)
        : symbols_(symbols), problems_(problems) {}
    void run();

  private:
    const SymbolDef* find(const std::string& name) const {
        auto it = symbols_.find(name);
        return it == symbols_.end() ? nullptr : it->second.get();
    }
    void problem(const SymbolDef& s, const std::string& msg) {
        problems_.push_back(s.file + ": symbol " + inQuotes(s.name) + ": " + msg);
    }
    bool pathExists(const SymbolDef& s, const std::string& path, std::optional<int> frame,
                    int depth = 0) const;
    // What a built node's find(path) would reach, on any frame: a dotted path name by name, a single
    // name at any depth.
    const PlacementDef* findChild(const SymbolDef& s, const std::string& path) const;
    void checkDeclaredChildren(const SymbolDef& s);
    void checkTimeline(const SymbolDef& s, const std::string& clip, const SymbolDef* timeline,
                       const ChildDecl& d);
    Rect fillRect(const SymbolDef& s, int frame, int depth) const;
    void checkRecursion();

    const SymbolMap& symbols_;
    std::vector<std::string>& problems_;
};

} // namespace rt::artload
