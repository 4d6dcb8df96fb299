/*
 * Feeds small play scripts to the PlayScript parser and checks the commands that come out, their
 * order, and the error text for input it refuses. Two helpers parse text from a string stream
 * under the name t.play: one returns the script, the other the message of the PlayScriptError it
 * threw. The size and file-kind tests put real entries into a fresh temporary directory instead,
 * because those checks belong to loading from a path. Messages are matched by substring, so their
 * wording is part of what the tests pin.
 */
#include "runtime/host/PlayScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using rt::PlayCommand;
using rt::PlayScript;
using rt::PlayScriptError;

namespace {

// The second argument is the name that error messages put in front of the line number, as in
// t.play:2.
PlayScript parse(const std::string& text) {
    std::istringstream in(text);
    return PlayScript::parse(in, "t.play");
}

// Turns a refusal into its message so that many cases can share one table. Only PlayScriptError is
// caught, so any other exception escapes and fails the calling test.
std::string errorOf(const std::string& text) {
    try {
        parse(text);
    } catch (const PlayScriptError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(PlayScript, ParsesEveryCommand) {
    auto s = parse("# a comment\n"
                   "\n"
                   "at 1 tap 10 20\n"
                   "at 2 press 1.5 -2 3   # trailing comment\n"
                   "at 3 move 4 5 3\n"
                   "at 4 release 4 5 3\n"
                   "at 5 drag 0 0 100 50 10 2\n"
                   "at 6 key down space\n"
                   "at 7 key up LEFT\n"
                   "at 8 shot shots/a.png\n"
                   "at 9 tap @levelArt/aimL1\n"
                   "at 10 align @scope @scope/aimAnim @target 12\n"
                   "at 11 quit\n"
                   "at 12 tree\n"
                   "at 12 tree @shopScreen/buttons\n");
    const auto& c = s.commands();
    // 15 lines give 13 commands, as the comment and the blank line yield none. It must be an
    // ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].type, PlayCommand::Type::Tap);
    EXPECT_EQ(c[0].from, (rt::Point{10, 20}));
    EXPECT_EQ(c[0].touchId, 0);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].type, PlayCommand::Type::Press);
    EXPECT_EQ(c[1].from, (rt::Point{1.5, -2}));
    EXPECT_EQ(c[1].touchId, 3);
    EXPECT_EQ(c[2].type, PlayCommand::Type::Move);
    EXPECT_EQ(c[3].type, PlayCommand::Type::Release);
    EXPECT_EQ(c[4].type, PlayCommand::Type::Drag);
    EXPECT_EQ(c[4].to, (rt::Point{100, 50}));
    EXPECT_EQ(c[4].steps, 10);
    EXPECT_EQ(c[4].touchId, 2);
    // A drag ends the way an align does, with a release one frame after its last step: 5 + 10 + 1
    // = 16.
    EXPECT_EQ(c[4].lastFrame(), 16u);
    EXPECT_EQ(c[5].type, PlayCommand::Type::KeyDown);
    EXPECT_EQ(c[5].keyName, " ");
    EXPECT_EQ(c[5].keyCode, 32);
    EXPECT_EQ(c[6].type, PlayCommand::Type::KeyUp);
    EXPECT_EQ(c[6].keyCode, 37);
    EXPECT_EQ(c[7].file, "shots/a.png");
    // The path is kept as the script wrote it. Node paths lose their leading @ and keep the order
    // in which they were given.
    EXPECT_EQ(c[8].nodes, std::vector<std::string>{"levelArt/aimL1"});
    EXPECT_EQ(c[9].type, PlayCommand::Type::Align);
    EXPECT_EQ(c[9].nodes, (std::vector<std::string>{"scope", "scope/aimAnim", "target"}));
    EXPECT_EQ(c[9].steps, 12);
    EXPECT_EQ(c[10].type, PlayCommand::Type::Quit);
    EXPECT_EQ(c[11].type, PlayCommand::Type::Tree);
    EXPECT_TRUE(c[11].nodes.empty()); // the whole stage
    EXPECT_EQ(c[12].nodes, std::vector<std::string>{"shopScreen/buttons"});
    // This is the largest end frame of the commands, not that of the last line: the trees start
    // later, on frame 12, but are over sooner.
    EXPECT_EQ(s.lastFrame(), 23u); // the align releases on frame 10 + 12 + 1
}

TEST(PlayScript, SortsByFrameKeepingFileOrderWithinAFrame) {
    auto s = parse("at 5 tap 1 1\n"
                   "at 2 tap 2 2\n"
                   "at 5 tap 3 3\n"
                   "at 2 key down A\n");
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].line, 1);
    EXPECT_EQ(c[3].line, 3);
}

TEST(PlayScript, EmptyScriptDoesNothing) {
    auto s = parse("# only comments\n\n   \n");
    EXPECT_TRUE(s.commands().empty());
    // Frame 0 is refused in a script, so a last frame of 0 cannot be mistaken for that of a real
    // command.
    EXPECT_EQ(s.lastFrame(), 0u);
}

TEST(PlayScript, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Some rows look valid at first: nan is accepted by common number parsers, and a/../../out.png
    // starts inside the script's folder before it climbs out. Where a token is at fault, the
    // fragment quotes it, which shows that the right token was blamed.
    const Case cases[] = {
        {"tap 1 2", "starts with 'at FRAME'"},
        {"at", "wants a command"},
        {"at 0 tap 1 2", "frame '0'"},
        {"at x tap 1 2", "frame 'x'"},
        {"at 1 jump 1 2", "unknown command 'jump'"},
        {"at 1 tap 1", "wants X Y"},
        {"at 1 tap 1 y", "'y' is not a coordinate"},
        {"at 1 tap 1 nan", "'nan' is not a coordinate"},
        {"at 1 tap 1 2 16", "touch id '16'"},
        {"at 1 tap 1 2 -1", "touch id '-1'"},
        {"at 1 tap 1 2 0 9", "unexpected '9'"},
        {"at 1 move @node", "move takes X Y"},
        {"at 1 drag 0 0 1 1", "number of frames"},
        {"at 1 drag 0 0 1 1 0", "'0' is not a number of frames"},
        {"at 1 key down", "key wants"},
        {"at 1 key sideways A", "key wants"},
        {"at 1 key down WOBBLE", "unknown key 'WOBBLE'"},
        {"at 1 shot", "shot wants FILE.png"},
        {"at 1 shot out.jpg", "must end in .png"},
        {"at 1 shot /tmp/out.png", "relative to the script's folder"},
        {"at 1 shot ../out.png", "must not leave"},
        {"at 1 shot a/../../out.png", "must not leave"},
        {"at 1 tap @", "not a node path"},
        {"at 1 tap @a//b", "not a node path"},
        {"at 1 tap @a/", "not a node path"},
        {"at 1 align @a @b 5", "align wants @grab @point @target N"},
        {"at 1 align @a @b @c", "number of frames"},
        {"at 1 quit now", "unexpected 'now'"},
        {"at 1 tree shopScreen", "unexpected 'shopScreen'"},
        {"at 1 tree @a @b", "unexpected '@b'"},
    };
    for (const auto& c : cases) {
        std::string err = errorOf(std::string("at 1 tap 5 5\n") + c.line + "\n");
        EXPECT_NE(err.find("play script t.play:2: "), std::string::npos) << c.line << " -> " << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.line << " -> " << err;
    }
}

// What a script may hold is bounded, and a refused token is quoted short, however long it is.
TEST(PlayScript, ABoundlessScriptIsRefusedWithAShortMessage) {
    // The prefix is 11 bytes, so with the bound of 4096 the line has 4107 bytes, and the message
    // must give that full size.
    const std::string longLine = "at 1 tap 1 " + std::string(PlayScript::kMaxLineBytes, '9');
    std::string err = errorOf("at 1 tap 5 5\n" + longLine + "\n");
    EXPECT_NE(err.find("play script t.play:2: the line is " + std::to_string(longLine.size()) +
                       " bytes long; a line holds at most 4096"),
              std::string::npos)
        << err.substr(0, 200);

    std::string many;
    // The <= adds one command more than the bound allows.
    for (size_t i = 0; i <= PlayScript::kMaxCommands; ++i)
        many += "at 1 quit\n";
    err = errorOf("# a comment is no command\n" + many);
    EXPECT_NE(err.find("t.play:100002: more than 100000 commands"), std::string::npos) << err;
    // Each line is 10 bytes with its newline, so substr(10) drops exactly one command and leaves
    // the bound itself.
    EXPECT_EQ(parse(many.substr(10)).commands().size(), PlayScript::kMaxCommands)
        << "the bound itself is fine";

    // 3000 bytes stay below the line bound, so the parser gets as far as quoting the token instead
    // of refusing the line.
    const std::string token(3000, 'x');
    err = errorOf("at 1 " + token + "\n");
    EXPECT_NE(err.find("unknown command 'xxxx"), std::string::npos) << err.substr(0, 200);
    EXPECT_NE(err.find("...' (3000 bytes)"), std::string::npos) << err.substr(0, 200);
    EXPECT_LT(err.size(), 200u);
    // The final x spoils an otherwise numeric token, and the reported 1001 bytes count it along
    // with the 1000 sevens.
    err = errorOf("at 1 tap 1 " + std::string(1000, '7') + "x\n");
    EXPECT_NE(err.find("' (1001 bytes) is not a coordinate"), std::string::npos) << err.substr(0, 200);

    // A file past the bound is refused before it is read.
    std::string tmpl = (std::filesystem::temp_directory_path() / "play-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and afterwards tmpl
    // holds the real directory name.
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const std::filesystem::path big = std::filesystem::path(tmpl) / "big.play";
    {
        // The inner scope closes the stream, so all bytes are on disk before load looks at the
        // file.
        std::ofstream out(big, std::ios::binary);
        const std::string tap = "at 1 tap 1 1\n";
        // n is the size before each write, so the file ends just past the bound: 322639 lines of
        // 13 bytes make 4194307, 3 more than 4194304. That is also far above the command limit, so
        // the expected message shows that size is checked first.
        for (size_t n = 0; n <= PlayScript::kMaxBytes; n += tap.size())
            out << tap;
    }
    try {
        PlayScript::load(big);
        ADD_FAILURE() << "a script past the bound was read";
    } catch (const PlayScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("big.play: is larger than 4194304 bytes"), std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(tmpl);
}

TEST(PlayScript, LoadReportsAMissingFile) {
    // A file that cannot be opened throws the same type as a malformed script, so a caller can
    // handle both in one place.
    EXPECT_THROW(PlayScript::load("/nonexistent/dir/x.play"), PlayScriptError);
}

// A pipe opened for reading waits for a writer: a script must be a plain file, refused otherwise.
TEST(PlayScript, LoadRefusesWhatIsNotAPlainFile) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "play-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const std::filesystem::path dir = tmpl;
    ASSERT_EQ(::mkfifo((dir / "pipe.play").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.play");
    for (auto& [name, kind] :
         {std::pair{"pipe.play", "is a named pipe"}, {"folder.play", "is a directory"}}) {
        try {
            PlayScript::load(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const PlayScriptError& e) {
            // The message has to name the file and what was found there, so the two kinds cannot
            // be mixed up.
            EXPECT_NE(std::string(e.what()).find(std::string(name) + ": " + kind), std::string::npos)
                << e.what();
        }
    }
    // The unnamed stream dies at the end of this statement, which flushes and closes the file
    // before it is loaded. It shows that a plain file in the same folder is accepted.
    std::ofstream(dir / "ok.play") << "at 2 tap 1 1\n";
    EXPECT_EQ(PlayScript::load(dir / "ok.play").commands().size(), 1u);
    std::filesystem::remove_all(dir);
}
