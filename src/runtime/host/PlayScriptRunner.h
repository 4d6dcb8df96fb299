#pragma once
// Plays a parsed script into the stage, frame by frame. Node commands resolve their paths when they
// run; a path that names nothing is logged as a failure (with the nearest path that does name a node)
// and the command skipped, and the run then ends with exit status 3 so that tests notice.
#include "runtime/host/HostOptions.h"
#include "runtime/host/PlayScript.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class DisplayNode;
class Stage;

class PlayScriptRunner {
  public:
    explicit PlayScriptRunner(PlayScript script);
    PlayScriptRunner(const PlayScriptRunner&) = delete;
    PlayScriptRunner& operator=(const PlayScriptRunner&) = delete;

    // Queues the input of `frame` (counted from 1) on the stage; call it just before that frame runs.
    void feed(Stage& stage, uint64_t frame);
    // Screenshots the script takes once `frame` is drawn. A shot whose file would land outside the
    // script's folder, or on a link or anything but a plain file, is logged and left out.
    std::vector<std::filesystem::path> shotsAfter(uint64_t frame);
    // Logs the trees the script asks for once `frame` is drawn.
    void treesAfter(const Stage& stage, uint64_t frame);
    bool quitsAfter(uint64_t frame) const;
    int failures() const { return failures_; }
    int refusedShots() const { return refusedShots_; }
    // Every shot of the script, with its file as written there.
    std::vector<ShotRequest> shots() const;
    uint64_t lastFrame() const { return script_.lastFrame(); }

    // "a/b/c": instance names from the stage down; "name": that name at any depth, breadth first.
    // Unnamed containers (the document class, levels built in code) are looked through.
    static DisplayNode* findNode(const DisplayNode& root, std::string_view path);
    // The instance names from the stage down to `node`, unnamed nodes left out ("levelArt/aimL1").
    static std::string pathOf(const DisplayNode& node);
    // For a path that names nothing: the path of the node it most likely means (the deepest part that
    // resolves, each name matched to the closest one there); empty when nothing comes close.
    static std::string nearestPath(const DisplayNode& root, std::string_view path);
    // One line per node under `node` (itself included): name, class, visibility and stage bounds.
    static std::vector<std::string> describeTree(const DisplayNode& node);
    // Why a script shot must not be written at `folder / file` (empty when it may).
    static std::string shotProblem(const std::filesystem::path& folder, const std::string& file);

  private:
    struct Active {
        size_t command; // index into the script
        Point at;       // where the pointer is now
        std::weak_ptr<DisplayNode> point, target;
    };

    void start(Stage& stage, size_t index);
    // False once the action is over.
    bool step(Stage& stage, Active& a, uint64_t frame);
    DisplayNode* resolve(Stage& stage, const PlayCommand& c, const std::string& path);
    void fail(const PlayCommand& c, const std::string& what);

    PlayScript script_;
    size_t next_ = 0;
    std::vector<Active> active_;
    int failures_ = 0;
    int refusedShots_ = 0;
};

} // namespace rt
