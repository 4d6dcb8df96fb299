/*
 * Turns the command line into HostOptions in two steps. First, define() ties each option to a
 * field and most of them to a text check, which CLI11 runs while parsing; numeric options stay as
 * text in Parsed. Then parse() converts that text and checks the options that take two values. The
 * result holds either options and code 0, or no options with code 0 after help or version and code
 * 2 after an error.
 */
#include "runtime/host/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <ostream>

namespace rt {

namespace {

// Succeeds only if the whole text is one number in range: "12px" stops at "p" and fails. `out` may
// already hold 12 by then, so callers must look at the result before using it.
template <class T> bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool endsWithPng(const std::string& f) {
    // A bare ".png" has no name before the extension and is refused. The test also keeps size() -
    // 4 from wrapping round on shorter names.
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
    // The missing separator is tested first, because the calls after it cut the text at xpos. A
    // second "x" is refused too: "960x640x2" leaves "640x2" as the height, which is not wholly a
    // number.
    if (xpos == std::string::npos || !parseNumber(std::string_view(s).substr(0, xpos), w) ||
        !parseNumber(std::string_view(s).substr(xpos + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
        return "--screen wants WIDTHxHEIGHT in pixels (1 to 16384), for example 960x640";
    return {};
}

std::string checkShot(const std::string& s) {
    // The first colon splits the text, so the file name may contain more: "24:a:b.png" means frame
    // 24 into "a:b.png".
    auto colon = s.find(':');
    uint64_t f = 0;
    if (colon == std::string::npos || !parseNumber(std::string_view(s).substr(0, colon), f) || f < 1 ||
        !endsWithPng(s.substr(colon + 1)))
        return "--shot wants FRAME:FILE.png with FRAME counted from 1, for example 24:out.png";
    return {};
}

// Whole numbers are decimal digits and nothing else: "010" is ten, while "0x1C", "-1", "+5" and "" are
// refused. CLI11 alone would read a leading 0 as octal, 0x as hex, and wrap "-1" round.
bool decimal(std::string_view s, uint64_t& v) {
    // The digit test comes first, and parseNumber then refuses values past 64 bits, such as
    // 18446744073709551616, instead of wrapping them.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos && parseNumber(s, v);
}

auto checkWhole(uint64_t min, uint64_t max) {
    // The bounds are captured by value because CLI11 calls this check long after checkWhole has
    // returned.
    return [min, max](const std::string& s) -> std::string {
        uint64_t v = 0;
        if (decimal(s, v) && v >= min && v <= max) return "";
        return "must be a whole number in decimal digits from " + std::to_string(min) +
               (max == UINT64_MAX ? " up" : " to " + std::to_string(max));
    };
}

std::string checkNotEmpty(const std::string& s) {
    return s.empty() ? "must not be empty" : "";
}

// Decimal digits with at most one point among them ("326", "23.976"); no exponent, sign or name.
bool decimalFraction(std::string_view s, double& v) {
    const size_t point = s.find('.');
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Digits are needed on both sides of the point, so ".5" and "5." fail. In "1.2.3" the second
    // point falls into the fraction and fails there. Without this shape test, from_chars would
    // also take "1e3", "-2" and "inf".
    const bool shaped = point == std::string_view::npos
                            ? digits(s)
                            : digits(s.substr(0, point)) && digits(s.substr(point + 1));
    return shaped && parseNumber(s, v);
}

std::string checkPositive(const std::string& s, double max) {
    double v = 0;
    // "0.0" has the right shape and is stopped only by the v <= 0 test.
    if (!decimalFraction(s, v) || !std::isfinite(v) || v <= 0 || v > max)
        return "must be a decimal number above 0 and at most " + std::to_string(static_cast<int>(max));
    return {};
}

// Numbers are held as text so that CLI11 does not convert them by its own rules. An empty string
// means the option was not given, which lets parse() leave the default in `o` alone.
struct Parsed {
    HostOptions o;
    std::string frames, seed, monkey, level;
    std::string screen, dpi, fps;
    std::vector<std::string> shots, sheet, icon;
};

// CLI11 keeps references to the fields of `p`, so `p` must stay alive and in place until
// app.parse() is done. usage() and parse() both come through here, which keeps their help texts
// the same.
void define(CLI::App& app, Parsed& p) {
    auto& o = p.o;
    app.set_version_flag("--version", std::string("marksman ") + MARKSMAN_VERSION,
                         "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window, as fast as possible");
    app.add_option("--frames", p.frames, "Stop after N frames")
        ->check(checkWhole(1, UINT64_MAX))
        ->type_name("N");
    // An empty folder would quietly mean the player's own saves.
    app.add_option("--data-dir", o.dataDir, "Where saved games live (default $XDG_DATA_HOME/marksman)")
        ->check(checkNotEmpty)
        ->type_name("DIR");
    app.add_option("--seed", p.seed, "Seed of the random source (default 1)")
        ->check(checkWhole(0, UINT64_MAX))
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
    // The blank description keeps the check's own label out of the help, where type_name already
    // gives one.
    app.add_option("--play", o.playFile, "Play script of timed input")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->type_name("FILE");
    // A vector option would otherwise take every plain argument after it. With expected(1) each
    // --shot takes one value, and TakeAll gathers the repeats in order.
    app.add_option("--shot", p.shots, "Write frame FRAME as PNG (repeatable): FRAME:FILE.png")
        ->check(checkShot)
        ->type_name("FRAME:FILE.png")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--monkey", p.monkey, "Seeded random input for N frames")
        ->check(checkWhole(0, UINT64_MAX))
        ->type_name("N");
    app.add_option("--level", p.level, "Start straight on level N")
        ->check(checkWhole(1, 9999))
        ->type_name("N");
    app.add_option("--log", o.logFile, "Write the trace log to FILE")
        ->check(checkNotEmpty)
        ->type_name("FILE");
    app.add_option("--art", o.artDir, "Art catalogue folder (default: the built-in one)")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
        ->type_name("DIR");
    // A check sees one value at a time and cannot tell the symbol from the file, so parse() looks
    // at the pair afterwards.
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
        ->check(checkNotEmpty)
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
    // Help and version requests are exceptions derived from ParseError, so they must be caught
    // before it; otherwise --help would end as an error with code 2.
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
    // Reports errors found after CLI11 has finished in the same form as its own: the message, the
    // help text and code 2.
    auto fail = [&](const std::string& msg) {
        err << "marksman: " << msg << "\n\n" << app.help();
        return Result{std::nullopt, 2};
    };
    uint64_t v = 0;
    // decimal() refuses the empty text of an option that was not given, so its default stays. Text
    // that was given has already passed the same test during parsing.
    if (decimal(p.frames, v)) o.frames = v;
    if (decimal(p.seed, v)) o.seed = v;
    if (decimal(p.monkey, v)) o.monkeyFrames = v;
    // The check on --level allows at most 9999, so the value fits an int.
    if (decimal(p.level, v)) o.level = static_cast<int>(v);
    if (!p.screen.empty()) {
        auto xpos = p.screen.find_first_of("xX");
        int w = 0, h = 0;
        // The result can be ignored because checkScreen has already parsed the same two halves;
        // "960x640" gives 960 and 640.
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
        // checkShot has already accepted this split, so "24:out.png" gives frame 24 and file
        // "out.png".
        parseNumber(std::string_view(s).substr(0, colon), r.frame);
        r.file = s.substr(colon + 1);
        o.shots.push_back(r);
    }
    if (!p.sheet.empty()) {
        // Only the second value must be a PNG name; the symbol just has to be non-empty.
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
    // `o` is a reference into `p`, so without the move the options would be copied.
    return {std::move(o), 0};
}

} // namespace rt
