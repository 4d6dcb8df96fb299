#pragma once
// The seventeen achievements: earned flags and counts kept in the Cookie store "myAch" (the id followed
// by "_active" and "_cntCur"), each announced once with a sound and the pop-up.
#include "services/achItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class achInfo;
class Cookie;

namespace rt {
class DisplayNode;
}

class ach {
  public:
    static inline std::map<std::string, achItem> db;
    static inline std::string cookieName;

    // Registers the achievements, none earned. `popup` may be null (no announcements shown).
    static void init(const std::string& storeName, const std::shared_ptr<rt::DisplayNode>& popup);
    static void loadAchFromCookie();
    // Earns a single-shot achievement; true when this call earned it.
    static bool getAch(const std::string& id);
    // One more towards a counted achievement; earns it on reaching the count.
    static void incAchCnt(const std::string& id);
    // Every achievement back to not earned, written in one flush. The game never calls it.
    static void resetAll();

    // Registration order.
    static const std::vector<std::string>& order();
    static achInfo* popup();
    // Tests: forget everything.
    static void reset();

  private:
    static achItem* find(const std::string& id, const char* op);
    static void earn(achItem& item);
};
