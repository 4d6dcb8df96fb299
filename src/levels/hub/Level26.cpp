/*
 * Runs the weapon shop, where items are dragged from three drawers onto slots to fit them and are
 * then bought. The tables below drive both the declared children and create, which sets up the
 * items, copies the host's owned and fitted flags onto them and wires the input. After that val
 * tells where an item lies, EQUIP whether it is fitted and BOUGHT whether it is owned. pressItem
 * and releaseItem change the fit and store it at once, onBuy makes fitted items owned, and onTest
 * and onHome ask for two fitted items outside the recoil group.
 */
#include "levels/hub/Level26.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "levels/hub/Scope.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level26, "Level26");

namespace {
constexpr double kSlideTime = 0.7;
constexpr double kWarningTime = 0.6, kWarningStay = 3;

struct ItemRow {
    const char* art;
    const char* objName;
    const char* icon;
    double scale;
    int amount;
};
// The row order carries meaning: four rows to a group, groups in drawer order. The row index is
// also the item index used for scopeArray and the weapon flags, so moving a row moves its saved
// state to another item.
constexpr ItemRow kItemTable[Level26::kItems] = {
    {"scope1", "scopeOne", "scope1Icon", 1.66, 100},    {"scope2", "scopeTwo", "scope2Icon", 1.66, 500},
    {"scope3", "scopeThree", "scope3Icon", 2, 1000},    {"scope4", "scopeFour", "scope4Icon", 2.5, 1500},
    {"recoil1", "recoilOne", "recoil1Icon", 1.66, 0},   {"recoil2", "recoilTwo", "recoil2Icon", 1.66, 0},
    {"recoil3", "recoilThree", "recoil3Icon", 1.66, 0}, {"recoil4", "recoilFour", "recoil4Icon", 1.66, 0},
    {"damage1", "damageOne", "damage1Icon", 2, 500},    {"damage2", "damageTwo", "damage2Icon", 2, 750},
    {"damage3", "damageThree", "damage3Icon", 2, 1000}, {"damage4", "damageFour", "damage4Icon", 2, 1200},
};
// Indexed by Group value, like the slots and buttons below, so the three arrays and the enum must
// keep the same order.
constexpr const char* kDrawers[3] = {"scopesPanel", "recoilPanel", "damagePanel"};
constexpr const char* kSlots[3] = {"scopeTarget", "recoilTarget", "damageTarget"};
constexpr const char* kDrawerButtons[3] = {"buttonHor", "buttonRec", "buttonDam"};
constexpr int kScopeTwo = 1;

// The owned and fitted flags of item i in the level host's table.
const WeaponFlags::Flag& ownedFlag(int i) {
    // Owned and fitted flags alternate in the table: item 9 has its owned flag at entry 18 and its
    // fitted flag at 19.
    return WeaponFlags::table()[static_cast<size_t>(2 * i)];
}
const WeaponFlags::Flag& fittedFlag(int i) {
    return WeaponFlags::table()[static_cast<size_t>(2 * i + 1)];
}
} // namespace

Level26::Level26(const rt::SymbolDef* symbol) : GameLevel(symbol, &c) {}

bool Level26::tutorialAt(int progress) {
    const StoryRow* next = StoryTable::atStory(progress + 1);
    return next && next->hub.weaponTutorial;
}

rt::ChildDecls Level26::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    for (int g = 0; g < 3; ++g) {
        out.push_back({kDrawers[g]});
        out.push_back({kSlots[g]});
        out.push_back({std::string("buttonsPanel.") + kDrawerButtons[g]});
    }
    for (int i = 0; i < kItems; ++i) {
        // Paths start at the level, so an item is found under its drawer, as in
        // scopesPanel.scope2.
        out.push_back({std::string(kDrawers[groupOf(i)]) + "." + kItemTable[i].art});
        // The icon must also have the owned frame, since create and onBuy stop it there.
        out.push_back(
            {.path = std::string(kDrawers[groupOf(i)]) + "." + kItemTable[i].icon, .frames = {kIconOwned}});
    }
    return out;
}

int Level26::drawerCode(Group g) {
    switch (g) {
    case Scopes:
        return Scope::kInScopes;
    case Recoil:
        return Scope::kInRecoil;
    case Damage:
        return Scope::kInDamage;
    }
    // Reached only by a value outside the three groups.
    return Scope::kInScopes;
}

bool& Level26::closedFlag(Group g) {
    // Returns a reference, so openDrawer and onBack can set the flag through it; true means the
    // drawer is closed.
    return g == Scopes ? HIDE_HORIZON : g == Recoil ? HIDE_RECOIL : HIDE_DAMAGE;
}

int& Level26::depthOf(Group g) {
    return g == Scopes ? scopesPanChildIndex : g == Recoil ? recoilPanChildIndex : damagePanChildIndex;
}

void Level26::create() {
    HIDE_HORIZON = HIDE_RECOIL = HIDE_DAMAGE = true;
    GameLevel::create();
    _money = GameLogic::_money;
    PhysicsGame* h = host();
    // Called before the host's owned and fitted flags are read further down.
    if (h) h->checkWeapon();
    c.weapTalkingMC->gotoAndStop(1);
    c.weapTalkingMC->setVisible(tutorial());
    c.weaponWarning->stop();
    c.backButton->setVisible(false);
    buttonsPanStartPos = kButtonsRestY;
    // The drawers, their slots and items are declared with the class (declaredChildren) from these tables.
    for (int g = 0; g < 3; ++g) {
        drawer[g] = &rt::requireChild<rt::Clip>(*this, kDrawers[g]);
        slot[g] = &rt::requireChild<rt::DisplayNode>(*this, kSlots[g]);
        drawerButton[g] = &rt::requireChild<rt::DisplayNode>(*c.buttonsPanel, kDrawerButtons[g]);
        // The depth at rest, kept so that restoreDrawerDepths can undo the raising done in
        // pressItem.
        depthOf(static_cast<Group>(g)) = getChildIndex(drawer[g]);
        slot[g]->setVisible(false);
    }
    for (int i = 0; i < kItems; ++i) {
        const ItemRow& row = kItemTable[i];
        const rt::DisplayNode& d = *drawer[groupOf(i)];
        auto* it = &rt::requireChild<Scope>(d, row.art);
        auto* icon = &rt::requireChild<rt::Clip>(d, row.icon);
        it->objName = row.objName;
        it->scaleFactor = row.scale;
        it->amount = row.amount;
        it->val = drawerCode(groupOf(i));
        // The place in the drawer must be read before putOnShop can move the item, because
        // backToDrawer returns it here.
        it->initX = it->x();
        it->initY = it->y();
        icon->gotoAndStop(1);
        scopeArray[static_cast<size_t>(i)] = {it, icon};
    }
    // The first scope counts as owned whatever the host's flag says, and also when there is no
    // host.
    item(0)->BOUGHT = true;
    c.moneyTxt->setText(std::to_string(GameLogic::_money));

    if (h) {
        for (int i = 0; i < kItems; ++i) {
            Scope* it = item(i);
            if (h->*ownedFlag(i).field) it->BOUGHT = true;
            if (h->*fittedFlag(i).field) {
                it->EQUIP = true;
                if (groupOf(i) == Scopes) horizonVal = it->amount;
                if (groupOf(i) == Damage) damageVal = it->amount;
            }
        }
    }
    for (int i = 0; i < kItems; ++i) {
        Scope* it = item(i);
        if (it->BOUGHT) scopeArray[static_cast<size_t>(i)].icon->gotoAndStop(kIconOwned);
        if (it->EQUIP) {
            // A fitted item needs val as well as EQUIP: onBuy and fitDropped go by val, while
            // saveFitted and fittedCount go by EQUIP.
            it->val = Scope::kOnSlot;
            putOnShop(i);
        }
    }
    refreshValue(Scopes);
    refreshValue(Damage);
    c.costTxt->setText("0");
    GameStores::flush(Store::Save);

    const rt::Owner me(static_cast<rt::Lifetime&>(*this));
    for (int g = 0; g < 3; ++g)
        rt::onClick(*drawerButton[g], me, [this, g] { openDrawer(static_cast<Group>(g)); });
    rt::onClick(*c.backButton, me, [this] { onBack(); });
    rt::onClick(*c.buyButton, me, [this] { onBuy(); });
    rt::onClick(*c.testButton, me, [this] { onTest(); });
    rt::onClick(*c.homeButton, me, [this] { onHome(); });
    for (int i = 0; i < kItems; ++i) {
        Scope* it = item(i);
        it->addEventListener(
            rt::ev::MouseDown, [this, i](rt::TreeEvent&) { pressItem(i); }, rt::Owner(me));
        // A release on an item that was not taken still settles it; while another item is dragged the
        // release belongs to that one.
        it->addEventListener(
            rt::ev::MouseUp,
            [this, i](rt::TreeEvent&) {
                if (dragged_ < 0) releaseItem(i);
            },
            rt::Owner(me));
    }
    // A dragged item lets go wherever the finger leaves the glass, not only over itself.
    if (auto* s = stage())
        s->addEventListener(
            rt::ev::MouseUp,
            [this](rt::TreeEvent&) {
                if (dragged_ >= 0) releaseItem(dragged_);
            },
            rt::Owner(me));
}

// ---- drawers ------------------------------------------------------------------------------------------

void Level26::slide(rt::DisplayNode* node, double y) {
    // A slide still under way is dropped first, so opening and closing in quick succession do not
    // pull y two ways.
    rt::Tweener::removeTweens(*node, {"y"});
    rt::Tweener::addTween(*node, {.to = {{"y", y}}, .time = kSlideTime, .transition = "easeOutExpo"});
}

void Level26::openDrawer(Group g) {
    sounds::PlaySnd("click1");
    // A drawer that is already open does not slide again, nor does it repeat the tutorial step.
    if (closedFlag(g)) {
        slide(c.buttonsPanel, kButtonsAwayY);
        slide(drawer[g], kDrawerOpenY);
        closedFlag(g) = false;
        if (g == Scopes && tutorial()) tutorialStep(kStepScopes);
    }
    c.backButton->setVisible(true);
}

void Level26::restoreDrawerDepths() {
    for (int g = 0; g < 3; ++g)
        setChildIndex(drawer[g], depthOf(static_cast<Group>(g)));
}

void Level26::onBack() {
    sounds::PlaySnd("click1");
    c.backButton->setVisible(false);
    restoreDrawerDepths();
    for (int g = 0; g < 3; ++g) {
        // One press closes one drawer, the first open one in group order.
        if (closedFlag(static_cast<Group>(g))) continue;
        slide(c.buttonsPanel, buttonsPanStartPos);
        slide(drawer[g], kDrawerClosedY);
        closedFlag(static_cast<Group>(g)) = true;
        break;
    }
}

// ---- items ----------------------------------------------------------------------------------------------

void Level26::pressItem(int index) {
    Scope* it = item(index);
    // A second press during a drag is ignored, so dragged_ keeps naming the item that is being
    // moved.
    if (dragged_ >= 0) return;
    const Group g = groupOf(index);
    // In the tutorial only a scope still in its drawer can be taken, so a fitted one cannot be
    // pulled off again. Otherwise everything but recoil items can be taken, from drawer or slot.
    const bool takeable = tutorial() ? (g == Scopes && it->val == Scope::kInScopes) : g != Recoil;
    if (!takeable) return;
    sounds::PlaySnd("weapGrab");
    dragged_ = index;
    it->startDrag(false);
    it->setScale(it->scaleFactor);
    if (it->val != Scope::kOnSlot) {
        rt::Clip* d = drawer[g];
        // The item is raised above its neighbours and then the drawer above the rest of the level,
        // since a child cannot draw higher than its parent does. The tutorial's talk goes on top
        // last.
        d->setChildIndex(it, d->numChildren() - 1);
        setChildIndex(d, numChildren() - 1);
        if (tutorial()) setChildIndex(c.weapTalkingMC, numChildren() - 1);
    } else {
        // An item on its slot is a child of the level and not of the drawer, so no drawer has to
        // be raised for it.
        restoreDrawerDepths();
    }
}

void Level26::releaseItem(int index) {
    Scope* it = item(index);
    // This also runs for an item that was never taken, such as a recoil item, so the drag ends
    // only if it was this one's.
    if (dragged_ == index) dragged_ = -1;
    it->stopDrag();
    const Group g = groupOf(index);
    if (it->hitTestObject(*slot[g])) {
        if (g != Recoil) sounds::PlaySnd("weapOn");
        if (tutorial() && index == kScopeTwo) tutorialStep(kStepScopeTwo);
        // The rest of the group is marked as lying in the drawer before fitDropped runs. Otherwise
        // the item fitted before would still count as on the slot and compete with the new one.
        for (int k = g * 4; k < g * 4 + 4; ++k)
            if (k != index) item(k)->val = drawerCode(g);
        fitDropped(index);
    } else {
        backToDrawer(index);
        // Another item of the group may still be fitted, and its value then stays: with scope2 on
        // the slot, dropping scope3 beside it leaves horizonVal at 500. Only an empty slot sets
        // the value to 0.
        bool anyFitted = false;
        for (int k = g * 4; k < g * 4 + 4; ++k)
            anyFitted = anyFitted || item(k)->EQUIP;
        if (!anyFitted) {
            if (g == Scopes) horizonVal = 0;
            if (g == Damage) damageVal = 0;
        }
        refreshValue(g);
        if (index == kScopeTwo) sounds::PlaySnd("weapGrab");
    }
    // saveFitted only puts the flags and the flush comes in refreshTotal, so this order must stay.
    saveFitted();
    refreshTotal();
}

void Level26::backToDrawer(int index) {
    Scope* it = item(index);
    rt::Clip* d = drawer[groupOf(index)];
    // The item goes back under the drawer before it is placed, because initX and initY were read
    // as positions inside the drawer.
    d->addChild(it->self());
    it->EQUIP = false;
    it->setScale(1);
    it->setPosition(it->initX, it->initY);
    it->val = drawerCode(groupOf(index));
}

void Level26::putOnShop(int index) {
    Scope* it = item(index);
    const auto keep = it->self();
    const rt::DisplayNode* s = slot[groupOf(index)];
    it->setScale(it->scaleFactor);
    // Computed before the move: an item from a drawer lands under the top-most child, one already
    // here becomes the top-most.
    addChildAt(keep, numChildren() - 1);
    // The slot's position fits as it is, since slot and item are now both children of the level.
    it->setPosition(s->x(), s->y());
}

void Level26::fitDropped(int index) {
    if (Scope* it = item(index)) it->val = Scope::kOnSlot;
    // Goes through the three groups, not just that of the dropped item, so a fit in another group
    // is settled again with the same value. Dropping scope3 sets horizonVal to 1000 and sends
    // scope1, scope2 and scope4 back to the drawer.
    for (int g = 0; g < 3; ++g) {
        for (int i = g * 4; i < g * 4 + 4; ++i) {
            Scope* it = item(i);
            if (it->val != Scope::kOnSlot) continue;
            it->setScale(it->scaleFactor);
            if (g == Scopes) horizonVal = it->amount;
            if (g == Damage) damageVal = it->amount;
            refreshValue(static_cast<Group>(g));
            // backToDrawer resets val and EQUIP, so the later items of this loop no longer count
            // as on the slot.
            for (int k = g * 4; k < g * 4 + 4; ++k)
                if (k != i) backToDrawer(k);
            it->EQUIP = true;
            putOnShop(i);
        }
    }
}

void Level26::refreshValue(Group g) {
    // Recoil has no value on show, so a call for that group changes nothing.
    if (g == Scopes) c.horBuy->setText(std::to_string(horizonVal));
    if (g == Damage) c.damBuy->setText(std::to_string(damageVal));
}

void Level26::saveFitted() {
    PhysicsGame* h = host();
    for (int i = 0; i < kItems; ++i) {
        const bool on = item(i)->EQUIP;
        // Each item is written, fitted or not, so one that has just lost its slot is cleared in
        // the host and in the store too.
        if (h) h->*fittedFlag(i).field = on;
        GameStores::put(Keys::weapon(fittedFlag(i).key), on);
    }
}

void Level26::refreshTotal() {
    // The cost reads 0 whatever is fitted; the flush covers what the caller has just put.
    c.costTxt->setText("0");
    GameStores::flush(Store::Save);
}

int Level26::fittedCount() const {
    int n = 0;
    // Dropping an item leaves at most one fitted per group, so with recoil left out a count of 2
    // means one scope and one damage item.
    for (int i = 0; i < kItems; ++i)
        if (groupOf(i) != Recoil && item(i)->EQUIP) ++n;
    return n;
}

// ---- Buy, Test, Home ----------------------------------------------------------------------------------

void Level26::onBuy() {
    // The balance goes back as create read it: an item's amount is shown as its value and is not
    // charged here.
    GameLogic::_money = _money;
    GameStores::put(Keys::money, _money);
    sounds::PlaySnd("weapBuy");
    PhysicsGame* h = host();
    for (int i = 0; i < kItems; ++i) {
        Scope* it = item(i);
        // Only items on a slot that are not owned yet are bought, so a second press buys nothing
        // more.
        if (it->val != Scope::kOnSlot || it->BOUGHT) continue;
        it->BOUGHT = true;
        if (auto* icon = scopeArray[static_cast<size_t>(i)].icon) icon->gotoAndStop(kIconOwned);
        if (h) h->*ownedFlag(i).field = true;
        GameStores::put(Keys::weapon(ownedFlag(i).key), true);
        // The map's offer moves on with the purchase: the old one is hidden first and then the
        // information shop is shown, as mapRequests does once scope two is owned.
        if (tutorial()) {
            tutorialStep(kStepBought);
            dispatchEvent(GameEvent(GameEvent::HIDE_ALL_LEVELS));
            dispatchEvent(GameEvent("showLevel25"));
        }
    }
    c.moneyTxt->setText(std::to_string(GameLogic::_money));
    refreshTotal();
}

void Level26::onTest() {
    // Ownership is not asked for, so an item can be tried before it is bought.
    if (fittedCount() != 2) {
        sounds::PlaySnd("buyErr");
        warn(FitTwoToTest);
        return;
    }
    sounds::PlaySnd("click1");
    dispatchEvent(GameEvent(GameEvent::START_LEVEL_27));
}

void Level26::onHome() {
    bool allOwned = true;
    for (int i = 0; i < kItems; ++i)
        if (groupOf(i) != Recoil && item(i)->EQUIP && !item(i)->BOUGHT) allOwned = false;
    // The count comes before ownership: with a single unbought item fitted, the player is told to
    // fit two, and to buy only once two are on.
    if (fittedCount() != 2) {
        sounds::PlaySnd("buyErr");
        warn(FitTwo);
    } else if (!allOwned) {
        sounds::PlaySnd("buyErr");
        warn(BuyFitted);
    } else {
        sounds::PlaySnd("click1");
        musicEnv::fadeTo("map");
        musicEnv::vol = 0.6;
        GameStores::flush(Store::Save);
        dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_SCREEN));
        return;
    }
    // The refusals flush here; the way out has flushed before its event and returned.
    GameStores::flush(Store::Save);
}

void Level26::warn(Warning frame) {
    rt::Clip* w = c.weaponWarning;
    w->gotoAndStop(frame);
    // The slide of an earlier warning is dropped, so it does not fight the new one over y.
    rt::Tweener::removeTweens(*w, {"y"});
    // The panel slides in for 0.6 s, stays 3 s and slides out for 0.6 s, about 4.2 s in all. The
    // way out is added only once the way in has finished.
    rt::Tweener::addTween(
        *w,
        {.to = {{"y", kWarningShownY}}, .time = kWarningTime, .transition = "easeOutExpo", .onComplete = [w] {
             rt::Tweener::addTween(*w, {.to = {{"y", kWarningHiddenY}},
                                        .time = kWarningTime,
                                        .delay = kWarningStay,
                                        .transition = "easeInExpo"});
         }});
}

void Level26::tutorialStep(const char* label) {
    c.weapTalkingMC->gotoAndStop(label);
}
