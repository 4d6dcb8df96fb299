/*
 * Turns the text of a play script into commands sorted by frame, and throws at the first line that
 * breaks a rule. Loading reads the file under a size cap and passes its text to the stream parser,
 * which checks each line's length, splits it into words and hands them to a parser built for that
 * one line. That parser moves a cursor over the words, and whatever is left behind the cursor at
 * the end is an error. Only loading sets the folder, so a script parsed straight from a stream
 * keeps an empty one.
 */
#include "runtime/host/PlayScript.h"

#include "runtime/core/RegularFile.h"
#include "runtime/input/KeyInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace rt {

namespace {

constexpr uint64_t kMaxSteps = 100000;

// A token as a message quotes it: whole when short, else its start and its length, so a huge token makes
// no huge message.
std::string inQuotes(const std::string& t) {
    constexpr size_t kShown = 40;
    if (t.size() <= kShown) return "'" + t + "'";
    size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a character. If a three-byte character starts at byte
    // 39, bytes 40 and 41 continue it, so the cut moves from 40 back to 39 and the character is
    // left out whole.
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return "'" + t.substr(0, cut) + "...' (" + std::to_string(t.size()) + " bytes)";
}

std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) {
        // A # opens a comment only at the start of a word, so "a#b" stays one word. Words read
        // with >> are never empty, which is why the first character can be read here and in the
        // line parser unchecked.
        if (t[0] == '#') break;
        out.push_back(t);
    }
    return out;
}

template <class T> bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole word: "12x" converts but stops before the x, so it is
    // refused.
    return ec == std::errc() && p == s.data() + s.size();
}

std::string upper(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class LineParser {
  public:
    // The parser keeps a reference to the file name, so it must not outlive that string. The word
    // list must not be empty, since parse() looks at the first word without a size check.
    LineParser(const std::string& file, int line, std::vector<std::string> tokens)
        : file_(file), line_(line), t_(std::move(tokens)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw PlayScriptError("play script " + file_ + ":" + std::to_string(line_) + ": " + what);
    }

    PlayCommand parse() {
        PlayCommand c;
        c.line = line_;
        if (t_[0] != "at") fail("a command starts with 'at FRAME', not " + inQuotes(t_[0]));
        if (t_.size() < 3) fail("'at FRAME' wants a command after it");
        if (!number(t_[1], c.frame) || c.frame < 1)
            fail("frame " + inQuotes(t_[1]) + " is not a number from 1 up");
        pos_ = 3;
        const std::string& cmd = t_[2];
        if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
            c.type = cmd == "tap"     ? PlayCommand::Type::Tap
                     : cmd == "press" ? PlayCommand::Type::Press
                     : cmd == "move"  ? PlayCommand::Type::Move
                                      : PlayCommand::Type::Release;
            // The leading @ decides between a node and coordinates. The node form reads no touch
            // id, so a number after the path is refused by the check for leftover words.
            if (pos_ < t_.size() && t_[pos_][0] == '@') {
                if (c.type == PlayCommand::Type::Move) fail("move takes X Y, not a node");
                c.nodes.push_back(nodePath());
            } else {
                c.from = point(cmd);
                c.touchId = optionalTouchId();
            }
        } else if (cmd == "drag") {
            c.type = PlayCommand::Type::Drag;
            c.from = point("drag");
            c.to = point("drag");
            c.steps = steps("drag");
            c.touchId = optionalTouchId();
        } else if (cmd == "align") {
            c.type = PlayCommand::Type::Align;
            // The order matters: the runner takes the nodes by index as grab, point and target.
            for (int i = 0; i < 3; ++i) {
                if (pos_ >= t_.size() || t_[pos_][0] != '@') fail("align wants @grab @point @target N");
                c.nodes.push_back(nodePath());
            }
            c.steps = steps("align");
            if (pos_ < t_.size()) c.to = point("align");
        } else if (cmd == "key") {
            // Both words must be there before either is read: "at 5 key down" has four words, and
            // 3 + 2 > 4 refuses it.
            if (pos_ + 2 > t_.size() || (t_[pos_] != "down" && t_[pos_] != "up"))
                fail("key wants 'down NAME' or 'up NAME'");
            c.type = t_[pos_] == "down" ? PlayCommand::Type::KeyDown : PlayCommand::Type::KeyUp;
            std::string name = upper(t_[pos_ + 1]);
            // A space can't be written as a word of its own, so it needs a spelled-out name.
            if (name == "SPACE") name = " ";
            if (name == "CTRL") name = "CONTROL";
            if (name == "RETURN") name = "ENTER";
            c.keyCode = KeyInput::codeOfName(name);
            if (c.keyCode == 0) fail("unknown key " + inQuotes(t_[pos_ + 1]));
            // The name is read back from the code, so "ctrl" and "CONTROL" give the same command.
            c.keyName = KeyInput::nameOfCode(c.keyCode);
            pos_ += 2;
        } else if (cmd == "shot") {
            c.type = PlayCommand::Type::Shot;
            if (pos_ >= t_.size()) fail("shot wants FILE.png");
            c.file = t_[pos_++];
            checkShotFile(c.file);
        } else if (cmd == "tree") {
            c.type = PlayCommand::Type::Tree;
            if (pos_ < t_.size() && t_[pos_][0] == '@') c.nodes.push_back(nodePath());
        } else if (cmd == "quit") {
            c.type = PlayCommand::Type::Quit;
        } else {
            fail("unknown command " + inQuotes(cmd));
        }
        if (pos_ < t_.size()) fail("unexpected " + inQuotes(t_[pos_]) + " after the command");
        return c;
    }

  private:
    double coordinate(const std::string& what) {
        double v = 0;
        if (pos_ >= t_.size()) fail(what + " wants X Y coordinates");
        // Conversion to double also accepts "inf" and "nan", so finiteness is tested separately.
        if (!number(t_[pos_], v) || !std::isfinite(v) || std::abs(v) > 1e6)
            fail(inQuotes(t_[pos_]) + " is not a coordinate");
        ++pos_;
        return v;
    }
    Point point(const std::string& what) {
        double x = coordinate(what);
        double y = coordinate(what);
        return {x, y};
    }
    int optionalTouchId() {
        if (pos_ >= t_.size()) return 0;
        int id = -1;
        if (!number(t_[pos_], id) || id < 0 || id > PlayScript::kMaxTouchId)
            fail("touch id " + inQuotes(t_[pos_]) + " is not a number from 0 to " +
                 std::to_string(PlayScript::kMaxTouchId));
        ++pos_;
        return id;
    }
    int steps(const std::string& what) {
        uint64_t n = 0;
        if (pos_ >= t_.size()) fail(what + " wants a number of frames");
        // The range is checked on the wide type first, so the cast to int below can't lose
        // anything.
        if (!number(t_[pos_], n) || n < 1 || n > kMaxSteps)
            fail(inQuotes(t_[pos_]) + " is not a number of frames from 1 to " + std::to_string(kMaxSteps));
        ++pos_;
        return static_cast<int>(n);
    }
    std::string nodePath() {
        std::string p = t_[pos_++].substr(1);
        // Empty names are refused here, so the path walk never gets an empty segment from a
        // script.
        if (p.empty() || p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos)
            fail(inQuotes("@" + p) + " is not a node path (instance names separated by /)");
        return p;
    }
    // Scripts come from anywhere: their shots stay inside the script's folder.
    void checkShotFile(const std::string& f) {
        std::filesystem::path p(f);
        std::string ext = upper(p.extension().string());
        if (ext != ".PNG" || p.stem().empty()) fail("shot file " + inQuotes(f) + " must end in .png");
        // Joining an absolute path to the folder would replace the folder instead of extending it.
        if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
            fail("shot file " + inQuotes(f) + " must be relative to the script's folder");
        // Whole path parts are compared, so "a..b.png" passes and "a/../b.png" doesn't. Links
        // can't be judged from the text; the runner checks them when the shot is due.
        for (const auto& part : p)
            if (part == "..") fail("shot file " + inQuotes(f) + " must not leave the script's folder");
    }

    const std::string& file_;
    int line_;
    std::vector<std::string> t_;
    size_t pos_ = 0;
};

} // namespace

// A drag at frame 10 with 5 steps presses on 10, moves on 11 to 15 and releases on 16, which is 10
// + 5 + 1.
uint64_t PlayCommand::lastFrame() const {
    switch (type) {
    case Type::Tap:
        return frame + 1;
    case Type::Drag:
    case Type::Align:
        return frame + static_cast<uint64_t>(steps) + 1;
    default:
        return frame;
    }
}

PlayScript PlayScript::parse(std::istream& in, const std::string& fileName) {
    PlayScript s;
    s.fileName_ = fileName;
    std::string text;
    int line = 0;
    auto fail = [&](const std::string& what) {
        throw PlayScriptError("play script " + fileName + ":" + std::to_string(line) + ": " + what);
    };
    while (std::getline(in, text)) {
        ++line;
        if (text.size() > kMaxLineBytes)
            fail("the line is " + std::to_string(text.size()) + " bytes long; a line holds at most " +
                 std::to_string(kMaxLineBytes));
        if (!text.empty() && text.back() == '\r') text.pop_back();
        auto tokens = tokenize(text);
        if (tokens.empty()) continue;
        // Tested after blank lines are skipped and before the command is added, so exactly
        // kMaxCommands commands pass and the next one throws.
        if (s.commands_.size() == kMaxCommands)
            fail("more than " + std::to_string(kMaxCommands) + " commands; a script holds at most " +
                 std::to_string(kMaxCommands));
        s.commands_.push_back(LineParser(fileName, line, std::move(tokens)).parse());
    }
    // The loop ends on a read error just as it does at the end of the text; this tells them apart,
    // so half a script isn't taken for a whole one.
    if (in.bad()) throw PlayScriptError("play script " + fileName + ": cannot be read");
    // The runner walks this list with one forward index, so it must be in frame order; the stable
    // sort keeps file order within a frame.
    std::stable_sort(s.commands_.begin(), s.commands_.end(),
                     [](const PlayCommand& a, const PlayCommand& b) { return a.frame < b.frame; });
    return s;
}

PlayScript PlayScript::load(const std::filesystem::path& file) {
    RegularFile::Contents c = RegularFile::read(file, kMaxBytes);
    if (!c.exists) throw PlayScriptError("play script " + file.string() + ": cannot be opened: not found");
    if (!c.problem.empty()) throw PlayScriptError("play script " + file.string() + ": " + c.problem);
    std::istringstream in(c.text);
    PlayScript s = parse(in, file.string());
    // Empty for a bare file name; the runner then takes the current directory.
    s.folder_ = file.parent_path();
    return s;
}

uint64_t PlayScript::lastFrame() const {
    // The last command need not end last: a drag at frame 1 with 100 steps runs to 102, past a tap
    // at 50, so all of them are compared.
    uint64_t last = 0;
    for (const auto& c : commands_)
        last = std::max(last, c.lastFrame());
    return last;
}

} // namespace rt
