#pragma once
// The chapter map: one mission at a time by the chapter progress, the police captain's briefing, the
// chapter's three achievements with their descriptions, and the way home once the chapter is done.
#include "screens/Screen.h"

#include <array>
#include <memory>

class LevelScreenDLC : public Screen {
  public:
    static constexpr int kFirstLevel = 30;
    static constexpr int kLevels = 5;
    static constexpr double kStartDelay = 0.4;
    // The achievements the icons stand for, icon 1 to 3.
    static constexpr std::array<const char*, 3> kAch = {"cop1", "cop2", "cop3"};

    explicit LevelScreenDLC(const rt::SymbolDef* symbol = nullptr);

    void hideAllLevels() override;
    // Missions 30 to 34; any other number shows nothing.
    void showLevel(int n) override;
    void checkAch() override;
    void clearBlackScreen() override;
    void showTalk(int frame) override;
    void showHomeButton() override;

    void pressLevel(int n);
    void onHome();
    // Icon k (1 to 3) opens its description, earned or not; the back button closes it.
    void openAch(int k);
    void closeAch();

    std::shared_ptr<rt::Clip> view;
    std::array<rt::DisplayNode*, kLevels> levelButtons{}; // lev30 .. lev34
    rt::DisplayNode* homeButton = nullptr;
    rt::Clip* hTalkingMC = nullptr;
    std::array<rt::Clip*, 3> achCop{};
    rt::Clip* achCopPan = nullptr;
    rt::DisplayNode* achCopBack = nullptr;
    std::shared_ptr<rt::DisplayNode> blackScreen;

  protected:
    void onAddedToStage() override;

  private:
    void build();

    bool built_ = false;
    bool pending_ = false;
};
