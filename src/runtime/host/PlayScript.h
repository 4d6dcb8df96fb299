#pragma once
// A play script: timed input for a run, one command a line.
//   at F tap X Y [id]          press on frame F, release on F+1 (id: touch point, 0 = the primary)
//   at F press|move|release X Y [id]
//   at F drag X1 Y1 X2 Y2 N [id]   press, N frames of moves, release
//   at F key down|up NAME      NAME as KeyInput names it ("A", "LEFT", "ENTER", "SPACE" ...)
//   at F shot FILE.png         after frame F is drawn; FILE is relative to the script's folder
//   at F tree [@path]          logs the node tree under the path (the whole stage without one)
//   at F quit                  the run ends after frame F
//   at F tap|press|release @path       the centre of the node's stage bounds
//   at F align @grab @point @target N [DX DY]  drag grab so that point's origin lands on target's
//                                    centre, or DX DY stage pixels beside it
// A path "@a/b/c" walks instance names from the stage down; "@name" finds the name at any depth.
// Blank lines and # comments are ignored. Commands run by frame, same-frame ones in file order.
#include "runtime/geom/Geom.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// "play script FILE:LINE: what is wrong".
class PlayScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PlayCommand {
    enum class Type { Tap, Press, Move, Release, Drag, KeyDown, KeyUp, Shot, Quit, Align, Tree };
    Type type = Type::Tap;
    uint64_t frame = 1;
    int line = 0;
    Point from, to; // to: the drag's end; for align, the offset from the target's centre
    int touchId = 0;
    int steps = 0;                  // drag, align
    std::vector<std::string> nodes; // node paths without '@': one for tap/press/release/tree, three for align
    std::string keyName;            // KeyInput's name
    int keyCode = 0;
    std::string file; // shot

    bool byNode() const { return !nodes.empty(); }
    // The last frame this command feeds input on.
    uint64_t lastFrame() const;
};

class PlayScript {
  public:
    static constexpr int kMaxTouchId = 15;
    // What a script may hold, far beyond any play worth scripting: a bigger one is refused as malformed
    // before it can take the memory and the time of the run.
    static constexpr size_t kMaxBytes = 4 << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxCommands = 100000;

    // Throws PlayScriptError naming the file and line; nothing of a broken script is kept.
    static PlayScript parse(std::istream& in, const std::string& fileName);
    static PlayScript load(const std::filesystem::path& file);

    // Sorted by frame; same-frame commands in file order.
    const std::vector<PlayCommand>& commands() const { return commands_; }
    // The last frame on which the script does anything (0 for an empty script).
    uint64_t lastFrame() const;
    const std::string& fileName() const { return fileName_; }
    // Where relative shot files go.
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::vector<PlayCommand> commands_;
    std::string fileName_;
    std::filesystem::path folder_;
};

} // namespace rt
