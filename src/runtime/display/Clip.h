#pragma once
// A timeline clip: frames numbered from 1, labels, children that the timeline places per frame, and
// scripts on frames. Built from an art symbol; a clip without a symbol has one empty frame.
#include "runtime/display/DisplayNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct SymbolDef;
struct PlacementDef;

class Clip : public DisplayNode {
  public:
    using Script = std::function<void()>;

    Clip();
    // Builds the symbol's frame-1 children before the subclass's constructor body runs.
    explicit Clip(const SymbolDef* symbol);
    ~Clip() override;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Jumps run the target frame's script at once, also a jump to the current frame; a jump inside a
    // frame script takes effect at once. Unknown labels and frames out of range are logged and ignored.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // The label standing on the current frame, or "" when the current frame carries none.
    std::string currentFrameLabel() const;
    // The most recent label at or before the current frame, or "".
    std::string currentLabel() const;
    // Frame of a label, 0 if absent.
    int frameOfLabel(const std::string& label) const;
    const std::map<std::string, int>& labels() const;

    // One script per frame (a later one replaces it); runs after the art's own frame actions.
    void addFrameScript(int frame, Script fn);
    void addFrameScript(const std::string& label, Script fn);

    // Called by the stage once per frame for every playing clip on the stage: advances one frame
    // (wrapping from the last to frame 1) and runs the new frame's script. A one-frame clip stays.
    void advanceFrame();

    // Children the timeline places within the next kAheadFrames frames and does not hold yet, built ahead
    // while the clip plays, so that the renderer can rasterise them before they show (a cutscene's next
    // scene); they are the very nodes placed when their frame comes. Only art is built ahead: a child whose
    // symbol, or anything in it, binds code or a body is built when it is placed.
    static constexpr int kAheadFrames = 24;
    struct Ahead {
        int frame; // where it is placed
        int layer, identity, occurrence;
        const PlacementDef* placement;
        std::shared_ptr<DisplayNode> node; // outside the tree, with its transform on that frame
    };
    const std::vector<Ahead>& ahead() const { return ahead_; }

  protected:
    // Runs frame 1's actions and script; the art library calls it once the instance is fully built.
    friend class ArtLibrary;
    void enterInitialFrame();

  private:
    void enterFrame(int f);
    void syncTimelineChildren();
    void prepareAhead();
    void runFrameScripts();

    const SymbolDef* def_ = nullptr;
    int frame_ = 1;
    bool playing_ = true;
    int scriptDepth_ = 0;
    std::map<int, Script> scripts_;
    // A timeline child, keyed by its instance in the art: layer, identity, and which of the items with
    // that identity on one keyframe it is.
    struct Held {
        int layer;
        int identity;
        int occurrence;
        std::weak_ptr<DisplayNode> node;
    };
    std::vector<Held> held_;
    // Where children first appear: per frame the placements it adds, of art alone. Worked out once.
    struct Start {
        int frame, layer, identity, occurrence;
        const PlacementDef* placement;
    };
    std::vector<Start> starts_;
    bool startsKnown_ = false;
    std::vector<Ahead> ahead_;
};

} // namespace rt
