#pragma once
// Converts one symbol of a catalogue document into a SymbolDef, with every check that needs only the
// symbol itself: value types, unknown keys, keyframe layout, labels and actions, two instances of one
// name on a frame, masks, fixture polygons. Problems are added to the caller's list, each naming the
// file and the symbol; a symbol with any problem converts to nothing.
#include "runtime/art/ArtValues.h"
#include "runtime/display/Graphics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt::artload {

class SymbolParser {
  public:
    SymbolParser(const Palette& palette, std::vector<std::string>& problems)
        : palette_(palette), problems_(problems) {}

    std::unique_ptr<SymbolDef> parse(const std::string& name, const json& j, const std::string& file);

  private:
    struct RawKey {
        int frame = 0;              // 0: after the previous one
        int duration = 0;           // 0: up to the next keyframe
        json items = json::array(); // the items as written, after "same" merging
        KeyframeDef def;
        std::string where;
    };

    void problem(const std::string& msg) {
        problems_.push_back(file_ + ": symbol " + inQuotes(sym_->name) + ": " + msg);
    }
    LayerDef parseLayer(const json& j, const std::string& where, std::vector<std::vector<RawKey>>& raw);
    RawKey parseKey(const json& j, const std::string& where, const RawKey* prev);
    std::optional<PlacementDef> parseItem(const json& j, const std::string& where);
    void parseCommon(const json& j, const std::string& where, PlacementDef& p, bool textColourIsStyle);
    std::shared_ptr<const Graphics> parseShape(const json& j, const std::string& where);
    void drawOp(Graphics& g, const json& op, const std::string& where, const json* defFill,
                const json* defFillAlpha, const json* defStroke);
    void applyFill(Graphics& g, const json& f, double alpha, const std::string& where, Rect bounds);
    TextDef parseText(const json& j, const std::string& where);
    ColorTransform parseColor(const json& j, const std::string& where);
    void layoutFrames(const json& j, std::vector<std::vector<RawKey>>& raw);
    void assignIdentities();
    void parseLabelsAndActions(const json& j);
    void parseOutline(const json& j);
    void checkFrames();

    const Palette& palette_;
    std::vector<std::string>& problems_;
    std::string file_;
    SymbolDef* sym_ = nullptr;
    bool fixture_ = false; // the symbol's own shapes become physics fixtures
    int nextIdentity_ = 1;
};

} // namespace rt::artload
