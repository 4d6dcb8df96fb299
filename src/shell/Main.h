#pragma once
// The document class: starts the game, owns every screen and the game host in fixed layers, and answers
// every request that climbs the display tree as a GameEvent.
#include "events/GameEvent.h"
#include "runtime/display/Clip.h"
#include "shell/ShellState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameLogic;

class Main : public rt::Clip {
  public:
    using Node = std::shared_ptr<rt::DisplayNode>;
    using ScreenPtr = std::shared_ptr<Screen>;

    explicit Main(const rt::SymbolDef* symbol = nullptr);
    ~Main() override;

    ShellState& state() { return state_; }
    const ShellState& state() const { return state_; }

    // What the route handlers place and reach.
    // Creates a screen, inserts it by the depth rule and returns it; null (logged) when the class does
    // not exist or is no screen.
    ScreenPtr showScreen(const std::string& className);
    // A plain art clip (the bank's credit note) inserted the same way; null (logged) without its art.
    Node showClip(const std::string& name);
    // Removes the screen a slot holds, if any, and empties the slot.
    void closeScreen(ScreenPtr& slot);
    // Inserts a node directly under the cutscene screen, above everything inserted before it.
    void insertByDepthRule(const Node& node);
    // The game host; null, logged with the request, before the first game of the run.
    GameLogic* host(const char* request);
    // The game host, created by the depth rule on the first game or chapter of the run.
    GameLogic& ensureGameHost();

    // A handler for one request type, logged when it runs and living as long as Main. A type has one
    // handler: a second is refused with a warning.
    using Handler = std::function<void(Main&, rt::TreeEvent&)>;
    void route(const std::string& type, Handler fn);
    void route(const std::string& type, std::function<void(Main&)> fn);
    // One handler for the members of a family, given each member's number; `only` picks the members
    // routed (all without it).
    void routeFamily(GameEvent::Family family, std::function<void(Main&, int)> fn,
                     std::function<bool(int)> only = nullptr);
    // Every request type routed so far, in the order routed.
    const std::vector<std::string>& routedTypes() const { return routed_; }

    // How a screen class is built from its name. The default asks the art library (a registered class
    // or a symbol) and gives null when neither exists or what it builds is no screen; tests put small
    // screens of their own here.
    using Maker = std::function<ScreenPtr(const std::string& className)>;
    static Maker& screenMaker();
    // The same for the plain clips Main places (the achievement pop-up, the bank's credit note).
    using ClipMaker = std::function<Node(const std::string& name)>;
    static ClipMaker& clipMaker();
    // Both makers back to the art library.
    static void resetMakers();

  protected:
    void onAddedToStage() override;

  private:
    void startUp();
    void measureScreen();
    void buildLayers();
    void registerHandlers();
    void readOnceOnlyFlags();
    // Inserts a made screen or clip by the depth rule, named and logged; false (logged) for none.
    bool place(const Node& node, const std::string& name);

    // Handlers of the screen changes, overlays and level starts.
    void showHUD();
    void hideHUD();
    void showLevelCompleteScreen();
    void showGameOverScreen();
    void resetLevel();
    void showStartScreen();
    void showAchScreen();
    void closeAchScreen();
    void showScreenDLC(int n);
    void closeTargetScreen(rt::TreeEvent& e);
    void startGameAfterIntro();
    void startDLCAfterIntro();
    void startLevel(int n);
    void intro1Finished();

    ShellState state_;
    std::vector<std::string> routed_;
    bool started_ = false;
};
