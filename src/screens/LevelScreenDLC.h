#pragma once
// The chapter map: one mission at a time by the chapter progress, the police captain's briefing, the
// chapter's three achievements with their descriptions, and the way home once the chapter is done.
#include "screens/Screen.h"

#include <array>

class LevelScreenDLC : public Screen {
  public:
    static constexpr int kFirstLevel = 30;
    static constexpr int kLevels = 5;
    static constexpr int kTalks = 6; // the police talk's frames, one for each chapter progress from 0
    static constexpr double kStartDelay = 0.4;
    // The achievements the icons stand for, icon 1 to 3.
    static constexpr std::array<const char*, 3> kAch = {"cop1", "cop2", "cop3"};
    static constexpr int kMedals = static_cast<int>(kAch.size());
    static constexpr int kEarned = 2;

    explicit LevelScreenDLC(const rt::SymbolDef* symbol = nullptr);

    void hideAllLevels() override;
    // Missions 30 to 34; any other number shows nothing.
    void showLevel(int n) override;
    void checkAch() override;
    void showTalk(int frame) override;
    void showHomeButton() override;

    void pressLevel(int n);
    void onHome();
    // Icon k (1 to 3) opens its description, earned or not; the back button closes it.
    void openAch(int k);
    void closeAch();

    // What the map reads of its view, LevelScreenDLCArt.
    struct View : rt::ChildSet {
        rt::NeedRow<rt::Clip> levelButtons{this, rt::numbered("lev", kFirstLevel, kFirstLevel + kLevels - 1)};
        rt::Need<rt::DisplayNode> homeButton{this, "levelButtonHome"};
        rt::Need<rt::Clip> hTalkingMC{this, "policeTaskTalkingMC", rt::Frames{kTalks}};
        // A medal: frame 1 not yet earned, kEarned earned; the panel shows medal k's description on k + 1.
        rt::NeedRow<rt::Clip> achCop{this, rt::numbered("achCop", 1, kMedals), rt::Frames{kEarned}};
        rt::Need<rt::Clip> achCopPan{this, "achCopPan", rt::Frames{kMedals + 1}};
        rt::Need<rt::DisplayNode> achCopBack{this, "achCopBack"};
    };
    View c;

  private:
    void onBuilt() override;

    bool pending_ = false;
};
