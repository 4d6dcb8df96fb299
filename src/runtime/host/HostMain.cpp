/*
 * Turns the command line into one run and its exit status. hostMain parses, checks the level,
 * publishes the options, then takes the first that applies of art sheet, art index, icon, headless
 * host and window. The three tools build an ArtLibrary of their own and start no GameHost. What a
 * tool or host throws ends here as a message and a status.
 */
#include "runtime/host/HostMain.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/host/CommandLine.h"
#include "runtime/host/GameHost.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/PlayScript.h"
#include "runtime/host/WindowHost.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/ArtSheet.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/TextLayout.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace rt {

namespace {

int artSheet(const HostOptions& o) {
    ArtLibrary art;
    art.loadDirectory(GameHost::artDirectory(o));
    art.validate();
    ArtLibrary::setCurrent(&art);
    installTextMeasurer();
    const bool ok = renderArtSheet(art, o.artSheetSymbol, o.artSheetFile);
    // The library is a local of this function, so the current one is cleared before it goes.
    ArtLibrary::setCurrent(nullptr);
    if (!ok) {
        std::cerr << "marksman: could not write the art sheet of '" << o.artSheetSymbol << "' to "
                  << o.artSheetFile << "\n";
        return 1;
    }
    return 0;
}

// The build runs this once the game is linked: the whole catalogue passes start-up's checks here, or
// the build stops with their message.
int writeArtIndex(const HostOptions& o) {
    PhysicsWorld::registerRoles(); // as start-up does, so that the code's needs are the same
    ArtLibrary art;
    const auto dir = GameHost::artDirectory(o);
    // A failed check throws, so no index is written for that catalogue. Start-up relies on this:
    // once openIndexed accepts an index, it skips these checks.
    GameHost::loadCheckedArt(art, dir);
    art.writeIndex(dir, o.artIndexFile);
    return 0;
}

// The build runs this for the desktop's icon: frame 1 of the symbol, scaled to fit a transparent square
// and centred in it.
int writeIcon(const HostOptions& o) {
    constexpr int kSide = 256;
    ArtLibrary art;
    const auto dir = GameHost::artDirectory(o);
    // Without a usable index the folder is loaded directly, leaving out the recipe and code
    // checks, which an icon does not need.
    if (!art.openIndexed(dir, GameHost::artIndexFile(dir))) art.loadDirectory(dir);
    ArtLibrary::setCurrent(&art);
    installTextMeasurer();
    bool ok = false;
    if (auto node = art.createIfKnown(o.iconSymbol)) {
        const Rect b = node->getBounds(node.get());
        CairoSurfacePtr surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide));
        if (!b.empty() && cairo_surface_status(surf.get()) == CAIRO_STATUS_SUCCESS) {
            // The longer side fills the square. A 128 x 64 symbol gets scale 2, becomes 256 x 128
            // and moves down (256 - 128) / 2 = 64 pixels; taking off b.x and b.y times the scale
            // allows for bounds that do not begin at the origin.
            const double scale = kSide / std::max(b.width, b.height);
            CairoPtr cr(cairo_create(surf.get()));
            Rasterizer::drawTree(cr.get(), *node,
                                 Matrix{scale, 0, 0, scale, (kSide - b.width * scale) / 2 - b.x * scale,
                                        (kSide - b.height * scale) / 2 - b.y * scale},
                                 ColorTransform{});
            cairo_surface_flush(surf.get());
            ok = cairo_surface_write_to_png(surf.get(), o.iconFile.c_str()) == CAIRO_STATUS_SUCCESS;
        }
    }
    ArtLibrary::setCurrent(nullptr);
    if (!ok) {
        std::cerr << "marksman: could not write the icon of '" << o.iconSymbol << "' to " << o.iconFile
                  << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int hostMain(int argc, char** argv) {
    CommandLine::Result parsed = CommandLine::parse(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const HostOptions& o = *parsed.options;
    // Levels are classes named by number; one that is not there would start an empty game.
    if (o.level > 0 && !ClassRegistry::instance().has("Level" + std::to_string(o.level))) {
        std::cerr << "marksman: --level " << o.level << ": there is no level " << o.level
                  << " (no class Level" << o.level << ")\n\n"
                  << CommandLine::usage();
        return 2;
    }
    // Must come before a host runs, as the document class reads its options through current().
    HostOptions::setCurrent(o);
    // A broken play script gives 2, like a bad command line; other exceptions give 1. A headless
    // run that reaches its end returns the status from GameHost::finish() instead.
    try {
        if (o.artSheet()) return artSheet(o);
        if (!o.artIndexFile.empty()) return writeArtIndex(o);
        if (!o.iconSymbol.empty()) return writeIcon(o);
        return o.headless ? HeadlessHost(o).run() : WindowHost(o).run();
    } catch (const PlayScriptError& e) {
        std::cerr << "marksman: " << e.what() << "\n";
        return 2;
    } catch (const ArtError& e) {
        std::cerr << "marksman: broken art catalogue: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "marksman: " << e.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "marksman: start-up failed\n";
        return 1;
    }
}

} // namespace rt
