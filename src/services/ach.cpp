/*
 * Holds the achievements in memory and mirrors their state into a Cookie store. init must come
 * first: it opens the store and fills db with nothing earned, and loadAchFromCookie then lays the
 * saved flags and counts over it. After that getAch and incAchCnt look an item up through find and
 * end in earn, which marks it, plays the sound, shows the pop-up and saves the flag.
 */
#include "services/ach.h"

#include "runtime/core/Log.h"
#include "runtime/store/LocalStore.h"
#include "services/Cookie.h"
#include "services/achInfo.h"
#include "services/sounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The store's two keys of an achievement: earned, and its count so far.
std::string activeKey(const std::string& id) {
    return id + "_active";
}
std::string countKey(const std::string& id) {
    return id + "_cntCur";
}

// Empty until init and again after reset, so code that reads or writes an entry tests it first.
std::optional<Cookie>& store() {
    static std::optional<Cookie> c;
    return c;
}

// Weak, so it does not keep the pop-up alive: once the clip is gone popup() yields null and
// earning goes on without it.
std::weak_ptr<rt::DisplayNode>& popupNode() {
    static std::weak_ptr<rt::DisplayNode> p;
    return p;
}

// db is a map sorted by id, so the registration order needs a list of its own.
std::vector<std::string>& orderList() {
    static std::vector<std::string> o;
    return o;
}

struct Def {
    const char* id;
    const char* title;
    const char* desc;
    // 0 marks a single-shot achievement; otherwise the count at which incAchCnt earns it.
    int need;
};

// "sniper" counts once in each of seven missions, so seven earns it.
const Def kDefs[] = {
    {"lev1", "The Trial Began", "Complete the first level.", 0},
    {"killCitiz", "Blind Fury", "Kill 10 innocent people", 10},
    {"bankrupt", "Full Bankrupt", "Owes the bank 20 times", 20},
    {"drive", "Drive", "Win the race 10 times", 10},
    {"hunt", "Ruthless Hunter", "Kill the pigeon", 0},
    {"sim", "Simulators Lover", "Shoot 12 pyramids", 12},
    {"oneArmBand", "One-armed bandit", "Win 15 times in the casino", 15},
    {"misog", "Misogynist", "Kill only Gina", 0},
    {"testar", "Testarossa pancake", "Crush Testarossa", 0},
    {"xgames", "Hardcore gamer", "Complete the 11 level", 0},
    {"cinema", "Cinemaddict", "View all cutscene", 6},
    {"mistake", "The Mistake of a Lifetime", "Complete the 20 level.", 0},
    {"sniper", "Pro sniper", "Complete the all game with the first butt", 7},
    {"interrog", "Master of interrogation", "Complete the 7 level.", 0},
    {"cop1", "Cop cinemaddict", "View all cutscene in the DLC", 3},
    {"cop2", "Other destiny", "Kill Tommy", 0},
    {"cop3", "Good cop", "Finish the DLC", 0},
};
} // namespace

void ach::init(const std::string& storeName, const std::shared_ptr<rt::DisplayNode>& popupClip) {
    cookieName = storeName;
    store().emplace(storeName);
    popupNode() = popupClip;
    // emplace leaves an existing id alone, so without this clear a second init would keep the old
    // flags and counts.
    db.clear();
    orderList().clear();
    for (const auto& d : kDefs) {
        db.emplace(d.id, achItem(d.id, d.title, d.desc, d.need));
        orderList().push_back(d.id);
    }
}

const std::vector<std::string>& ach::order() {
    return orderList();
}

achInfo* ach::popup() {
    return dynamic_cast<achInfo*>(popupNode().lock().get());
}

namespace {
// A damaged entry is said once, as the stores say theirs.
void warnEntry(const std::string& key, const nlohmann::json& v, const std::string& what) {
    rt::Log::warnOnce("ach.entry." + key, "Cookie '" + ach::cookieName + "': '" + key + "' holds " +
                                              rt::LocalStore::shown(v) + ", " + what);
}
} // namespace

void ach::loadAchFromCookie() {
    if (!store()) return;
    for (auto& [id, item] : db) {
        const auto active = store()->get(activeKey(id));
        // The type is tested first because get<bool> throws on a JSON value that is not a boolean.
        item.active = active.is_boolean() && active.get<bool>();
        // 0 is what a reset writes.
        if (!active.is_null() && !active.is_boolean() && active != 0)
            warnEntry(activeKey(id), active, "not true or false; read as not earned");
        const auto cnt = store()->get(countKey(id));
        item.cntCur = 0;
        if (cnt.is_null()) continue;
        // Text, objects and the like become NAN, so the isfinite test below catches them too.
        const double v = cnt.is_number() ? cnt.get<double>() : NAN;
        if (!std::isfinite(v) || v != std::floor(v)) {
            warnEntry(countKey(id), cnt, "not a whole number; read as 0");
        } else if (v < 0 || v > item.cntNeed) {
            // For "killCitiz", which needs 10, a stored 14 is held to 10 and a stored -2 to 0. The
            // correction stays in memory, and a count held at 10 does not earn the achievement
            // here; the next incAchCnt does.
            warnEntry(countKey(id), cnt, "outside 0.." + std::to_string(item.cntNeed) + "; held within");
            item.cntCur = v < 0 ? 0 : item.cntNeed;
        } else {
            item.cntCur = static_cast<int>(v);
        }
    }
}

achItem* ach::find(const std::string& id, const char* op) {
    auto it = db.find(id);
    if (it == db.end()) {
        rt::Log::warnOnce("ach.unknown." + id,
                          std::string("ach.") + op + ": unknown achievement '" + id + "'");
        return nullptr;
    }
    return &it->second;
}

void ach::earn(achItem& item) {
    // Both callers have turned away an active item already; setting the flag is what makes their
    // later calls return early, so the announcement is not repeated.
    item.active = true;
    sounds::PlaySnd("snd_ach");
    if (auto* p = popup()) p->showAch(item);
    if (store()) store()->put(activeKey(item.name), true);
    rt::Log::line("ach", "earned " + item.name);
}

bool ach::getAch(const std::string& id) {
    auto* item = find(id, "getAch");
    if (!item || item->active) return false;
    earn(*item);
    return true;
}

void ach::incAchCnt(const std::string& id) {
    auto* item = find(id, "incAchCnt");
    if (!item || item->active) return;
    item->cntCur += 1;
    // Saved at each step, so progress survives a restart. With "killCitiz" at 9 this stores 10,
    // then 10 >= 10 earns it.
    if (store()) store()->put(countKey(id), item->cntCur);
    if (item->cntCur >= item->cntNeed) {
        item->cntCur = item->cntNeed;
        earn(*item);
    }
}

void ach::resetAll() {
    for (auto& [id, item] : db) {
        item.active = false;
        item.cntCur = 0;
        if (store()) {
            // Loading takes 0 as not earned without a warning. The entries wait for the one
            // flushData after the loop.
            store()->putNoFlush(activeKey(id), 0);
            store()->putNoFlush(countKey(id), 0);
        }
    }
    if (store()) store()->flushData();
}

// Drops the memory and the store handle but deletes no saved entry.
void ach::reset() {
    db.clear();
    orderList().clear();
    store().reset();
    popupNode().reset();
    cookieName.clear();
}
