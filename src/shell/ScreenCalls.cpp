/*
 * Turns an operation name into a method call on a concrete screen class. The screen's dynamic type
 * is tested first and then the name, so a name unknown to the matching class returns false without
 * trying the classes below. The argument reaches only showIntro, showTitle and the bare showLevel;
 * other operations ignore it.
 */
#include "shell/ScreenCalls.h"

#include "screens/FreeCashScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/IntroScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/LevelScreen.h"
#include "screens/NewGameWarningScreen.h"
#include "screens/StartScreen.h"
#include "screens/TitleScreen.h"
#include "screens/achScreen.h"

#include <charconv>

bool ScreenCalls::call(rt::DisplayNode& screen, const std::string& op, int arg) {
    if (auto* s = dynamic_cast<IntroScreen*>(&screen)) {
        if (op != "showIntro") return false;
        s->showIntro(arg);
        return true;
    }
    if (auto* s = dynamic_cast<TitleScreen*>(&screen)) {
        if (op != "showTitle") return false;
        s->showTitle(arg);
        return true;
    }
    if (auto* s = dynamic_cast<StartScreen*>(&screen)) {
        if (op == "clearBlackScreen")
            s->clearBlackScreen();
        else if (op == "checkButtons")
            s->checkButtons();
        else
            return false;
        return true;
    }
    if (auto* s = dynamic_cast<NewGameWarningScreen*>(&screen)) {
        if (op != "clearBlackScreen") return false;
        s->clearBlackScreen();
        return true;
    }
    // A level can be named in two ways: "showLevel" takes its number from arg, while "showLevel12"
    // carries the number in the name and ignores arg. The exact names are compared before the
    // prefix, because "showLevelRace" also starts with "showLevel" and would fail as a number.
    if (auto* s = dynamic_cast<LevelScreen*>(&screen)) {
        const std::string prefix = "showLevel";
        if (op == "hideAllLevels")
            s->hideAllLevels();
        else if (op == "showLevelRace")
            s->showLevelRace();
        else if (op == "showLevelCasino")
            s->showLevelCasino();
        else if (op == "clearBlackScreen")
            s->clearBlackScreen();
        else if (op == "updateMoneyTxt")
            s->updateMoneyTxt();
        else if (op == prefix)
            s->showLevel(arg);
        else if (op.rfind(prefix, 0) == 0) {
            int n = 0;
            const char* first = op.data() + prefix.size();
            const char* last = op.data() + op.size();
            const auto [end, ec] = std::from_chars(first, last, n);
            // The whole rest of the name must be a number that fits an int. "showLevel3x" stops at
            // the x, leaves end short of last and is refused, so no level is shown for a half-read
            // name.
            if (ec != std::errc() || end != last) return false;
            s->showLevel(n);
        } else
            return false;
        return true;
    }
    if (auto* s = dynamic_cast<FreeCashScreen*>(&screen)) {
        if (op == "updateButtons")
            s->updateButtons();
        else if (op == "updateWatchAdButton")
            s->updateWatchAdButton();
        else
            return false;
        return true;
    }
    if (auto* s = dynamic_cast<achScreen*>(&screen)) {
        if (op != "updateButtonActions") return false;
        s->updateButtonActions();
        return true;
    }
    if (auto* s = dynamic_cast<GameOverScreen*>(&screen)) {
        if (op != "playAnim") return false;
        s->playAnim();
        return true;
    }
    if (auto* s = dynamic_cast<LevelCompleteScreen*>(&screen)) {
        if (op != "playAnim") return false;
        s->playAnim();
        return true;
    }
    // The node is none of the screen classes above.
    return false;
}
