#pragma once
// The document class: starts the game, owns every screen and the game host in fixed layers, and answers
// every request that climbs the display tree as a GameEvent.
#include "runtime/display/Clip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameEvent;
class GameLogic;

class Main : public rt::Clip {
  public:
    using Node = std::shared_ptr<rt::DisplayNode>;

    explicit Main(const rt::SymbolDef* symbol = nullptr);
    ~Main() override;

    Node borderScreen;
    Node startScreen;
    Node levelScreen;
    Node levelScreenDLC;
    Node raceScreen;
    Node casinoScreen;
    Node titleScreen;
    Node introScreen;
    Node warningScreen;
    Node achScreenMC;
    Node cashScreen;
    Node levelCompleteScreen;
    Node gameOverScreen;
    std::shared_ptr<GameLogic> gameSprite;
    Node dlcScreen1MC, dlcScreen2MC, dlcScreen3MC;
    bool INTRO_4_IS_SHOWN = false, INTRO_5_IS_SHOWN = false, INTRO_6_IS_SHOWN = false;
    bool INTRO_8_IS_SHOWN = false, INTRO_9_IS_SHOWN = false;
    Node achInfoClip;
    int levelRaceVis = 0, levelCasinoVis = 0;
    int levelVis[29] = {}; // level1Vis .. level28Vis at [1] .. [28]
    uint32_t betCasTwo = 0, betCasOne = 0, betRacTwo = 0, betRacOne = 0;

    // The game host, created by the depth rule on the first game or chapter of the run.
    GameLogic& ensureGameHost();

    // Every request type that has a handler here.
    static std::vector<std::string> routedTypes();

    // How a screen or clip class is built from its name. The default asks the art library (a registered
    // class or a symbol) and gives null when neither exists; tests put small screens of their own here.
    using Maker = std::function<Node(const std::string& className)>;
    static Maker& screenMaker();
    // The set-up operations Main calls on the screens it owns (showIntro, playAnim, clearBlackScreen ...),
    // by name with an optional whole-number argument, until the screen classes are linked in directly.
    using ScreenCall = std::function<void(rt::DisplayNode& screen, const std::string& className,
                                          const std::string& op, int arg)>;
    static ScreenCall& screenCall();

  protected:
    void onAddedToStage() override;

  private:
    void startUp();
    void measureScreen();
    void buildLayers();
    void registerHandlers();
    void readOnceOnlyFlags();

    // Inserts a child directly under the cutscene screen, above everything added before it.
    void insertByDepthRule(const Node& node);
    // Creates a screen, inserts it, and returns it; null (logged) when its class does not exist yet.
    Node showScreen(const std::string& className);
    void closeScreen(Node& field);
    void call(const Node& screen, const std::string& className, const std::string& op, int arg = 0);
    GameLogic* host(const char* request);

    // Handlers of the screen changes, overlays and level starts.
    void showHUD();
    void hideHUD();
    void showLevelCompleteScreen();
    void closeLevelCompleteScreen();
    void showGameOverScreen();
    void closeGameOverScreen();
    void resetLevel();
    void showStartScreen();
    void hideStartScreen();
    void showAchScreen();
    void closeAchScreen();
    void showScreenDLC(int n);
    void closeScreenDLC(int n);
    void closeTargetScreen(rt::TreeEvent& e);
    void startGameAfterIntro();
    void startDLCAfterIntro();
    void startLevel(int n);
    void intro1Finished();

    struct Route {
        std::string type;
        std::function<void(Main&, rt::TreeEvent&)> handler;
    };
    static const std::vector<Route>& routes();
    friend class ShellAccess; // the handlers of saves, cutscenes, maps, money and free cash

    bool started_ = false;
};
