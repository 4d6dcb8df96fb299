#include "runtime/host/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <ostream>

namespace rt {

namespace {

template <class T> bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool endsWithPng(const std::string& f) {
    if (f.size() <= 4) return false;
    std::string ext = f.substr(f.size() - 4);
    for (auto& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// The checks CLI11 runs return an error text, empty when the value is good.
std::string checkScreen(const std::string& s) {
    auto xpos = s.find_first_of("xX");
    int w = 0, h = 0;
    if (xpos == std::string::npos || !parseNumber(std::string_view(s).substr(0, xpos), w) ||
        !parseNumber(std::string_view(s).substr(xpos + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
        return "--screen wants WIDTHxHEIGHT in pixels (1 to 16384), for example 960x640";
    return {};
}

std::string checkShot(const std::string& s) {
    auto colon = s.find(':');
    uint64_t f = 0;
    if (colon == std::string::npos || !parseNumber(std::string_view(s).substr(0, colon), f) || f < 1 ||
        !endsWithPng(s.substr(colon + 1)))
        return "--shot wants FRAME:FILE.png with FRAME counted from 1, for example 24:out.png";
    return {};
}

// CLI11 would wrap "-1" round to a huge unsigned number.
std::string checkUnsigned(const std::string& s) {
    uint64_t v = 0;
    return parseNumber(s, v) ? "" : "must be a whole number from 0 up";
}

std::string checkPositive(const std::string& s, double max) {
    double v = 0;
    if (!parseNumber(s, v) || !std::isfinite(v) || v <= 0 || v > max)
        return "must be a number above 0 and at most " + std::to_string(static_cast<int>(max));
    return {};
}

struct Parsed {
    HostOptions o;
    std::string screen, dpi, fps;
    std::vector<std::string> shots, sheet, icon;
};

void define(CLI::App& app, Parsed& p) {
    auto& o = p.o;
    app.set_version_flag("--version", std::string("marksman ") + MARKSMAN_VERSION,
                         "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window, as fast as possible");
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(checkUnsigned)
        ->check(CLI::Validator(CLI::Range(uint64_t{1}, UINT64_MAX)).description(""))
        ->type_name("N");
    app.add_option("--data-dir", o.dataDir, "Where saved games live (default $XDG_DATA_HOME/marksman)")
        ->type_name("DIR");
    app.add_option("--seed", o.seed, "Seed of the random source (default 1)")
        ->check(checkUnsigned)
        ->type_name("N");
    app.add_option("--screen", p.screen, "Screen size WxH: the headless output and the device metrics")
        ->check(checkScreen)
        ->type_name("WxH");
    app.add_option("--dpi", p.dpi, "Screen DPI the game sees (default: the display's, else 160)")
        ->check([](const std::string& s) { return checkPositive(s, 2000); })
        ->type_name("N");
    app.add_option("--device", o.device, "Device description; its last word is the model")
        ->check([](const std::string& s) { return s.empty() ? std::string("--device wants a text") : ""; })
        ->type_name("TEXT");
    app.add_option("--play", o.playFile, "Play script of timed input")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->type_name("FILE");
    app.add_option("--shot", p.shots, "Write frame FRAME as PNG (repeatable): FRAME:FILE.png")
        ->check(checkShot)
        ->type_name("FRAME:FILE.png")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--monkey", o.monkeyFrames, "Seeded random input for N frames")
        ->check(checkUnsigned)
        ->type_name("N");
    app.add_option("--level", o.level, "Start straight on level N")
        ->check(CLI::Validator(CLI::Range(1, 9999)).description(""))
        ->type_name("N");
    app.add_option("--log", o.logFile, "Write the trace log to FILE")->type_name("FILE");
    app.add_option("--art", o.artDir, "Art catalogue folder (default: the built-in one)")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
        ->type_name("DIR");
    app.add_option("--art-sheet", p.sheet, "Render every frame of SYMBOL into one PNG and exit")
        ->expected(2)
        ->type_name("SYMBOL FILE.png");
    app.add_option("--write-art-index", o.artIndexFile,
                   "Check the whole art catalogue as start-up does, write the index start-up reads, exit")
        ->type_name("FILE");
    app.add_option("--write-icon", p.icon, "Render frame 1 of SYMBOL as a 256 x 256 icon into FILE.png, exit")
        ->expected(2)
        ->type_name("SYMBOL FILE.png");
    app.add_option("--symbol", o.symbol, "Show one art symbol on the empty stage (development)")
        ->type_name("NAME");
    app.add_option("--fps", p.fps, "Stage frame rate at start (default 24)")
        ->check([](const std::string& s) { return checkPositive(s, 240); })
        ->type_name("N");
}

} // namespace

std::string CommandLine::usage() {
    CLI::App app("marksman: a hired marksman's story, played by touch", "marksman");
    Parsed p;
    define(app, p);
    return app.help();
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
    CLI::App app("marksman: a hired marksman's story, played by touch", "marksman");
    Parsed p;
    define(app, p);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "marksman: " << e.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }

    HostOptions& o = p.o;
    auto fail = [&](const std::string& msg) {
        err << "marksman: " << msg << "\n\n" << app.help();
        return Result{std::nullopt, 2};
    };
    if (!p.screen.empty()) {
        auto xpos = p.screen.find_first_of("xX");
        int w = 0, h = 0;
        parseNumber(std::string_view(p.screen).substr(0, xpos), w);
        parseNumber(std::string_view(p.screen).substr(xpos + 1), h);
        o.screenWidth = w;
        o.screenHeight = h;
    }
    if (!p.dpi.empty()) {
        double v = 0;
        parseNumber(p.dpi, v);
        o.dpi = v;
    }
    if (!p.fps.empty()) {
        double v = 0;
        parseNumber(p.fps, v);
        o.fps = v;
    }
    for (const auto& s : p.shots) {
        auto colon = s.find(':');
        ShotRequest r;
        parseNumber(std::string_view(s).substr(0, colon), r.frame);
        r.file = s.substr(colon + 1);
        o.shots.push_back(r);
    }
    if (!p.sheet.empty()) {
        if (p.sheet.size() != 2 || p.sheet[0].empty() || !endsWithPng(p.sheet[1]))
            return fail("--art-sheet wants SYMBOL FILE.png");
        o.artSheetSymbol = p.sheet[0];
        o.artSheetFile = p.sheet[1];
    }
    if (!p.icon.empty()) {
        if (p.icon.size() != 2 || p.icon[0].empty() || !endsWithPng(p.icon[1]))
            return fail("--write-icon wants SYMBOL FILE.png");
        o.iconSymbol = p.icon[0];
        o.iconFile = p.icon[1];
    }
    return {std::move(o), 0};
}

} // namespace rt
