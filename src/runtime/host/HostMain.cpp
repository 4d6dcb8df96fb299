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
#include "runtime/render/TextLayout.h"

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
    GameHost::loadCheckedArt(art, dir);
    art.writeIndex(dir, o.artIndexFile);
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
    HostOptions::setCurrent(o);
    try {
        if (o.artSheet()) return artSheet(o);
        if (!o.artIndexFile.empty()) return writeArtIndex(o);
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
