#include "screens/ScreenKit.h"

#include "events/GameEvent.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtTypes.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/tween/Tweener.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

std::shared_ptr<rt::Clip> ScreenKit::buildView(rt::DisplayNode& screen, const std::string& artName) {
    auto view = rt::ArtLibrary::current().createAs<rt::Clip>(artName);
    if (!view) {
        rt::Log::warn("screens: no art " + artName);
        return nullptr;
    }
    view->setName("view");
    applyTexts(*view);
    screen.addChild(view);
    return view;
}

void ScreenKit::applyTexts(rt::DisplayNode& root) {
    root.forEachDescendant<rt::DisplayNode>([](rt::DisplayNode& n) {
        const auto* p = n.placement();
        if (!p || !p->extra.is_object()) return;
        for (const char* key : {"label", "title", "text"}) {
            const auto it = p->extra.find(key);
            if (it == p->extra.end() || !it->is_string()) continue;
            if (auto* t = dynamic_cast<rt::TextLabel*>(n.getChildByName(key)))
                t->setText(it->get<std::string>());
        }
    });
}

rt::DisplayNode* ScreenKit::node(const rt::DisplayNode* view, const std::string& path, const char* screen) {
    rt::DisplayNode* n = view ? view->find(path) : nullptr;
    if (!n && view) rt::Log::warn(std::string(screen) + ": its art has no " + path);
    return n;
}

rt::Clip* ScreenKit::clip(const rt::DisplayNode* view, const std::string& path, const char* screen) {
    auto* n = node(view, path, screen);
    auto* c = dynamic_cast<rt::Clip*>(n);
    if (n && !c) rt::Log::warn(std::string(screen) + ": " + path + " is not a clip");
    return c;
}

void ScreenKit::onTap(rt::DisplayNode* button, rt::Owner owner, std::function<void()> fn) {
    if (!button) return;
    button->buttonMode = true;
    button->mouseChildren = false;
    button->addEventListener(
        rt::ev::Click, [fn = std::move(fn)](rt::TreeEvent&) { fn(); }, std::move(owner));
}

void ScreenKit::send(rt::DisplayNode& sender, const std::string& type) {
    sender.dispatchEvent(GameEvent(type));
}

void ScreenKit::send(rt::DisplayNode& sender, GameEvent::Family family, int n) {
    if (const char* type = GameEvent::of(family, n))
        send(sender, type);
    else
        rt::Log::warn(sender.name() + ": no request of number " + std::to_string(n) + " in its family");
}

void ScreenKit::gotoFrame(rt::Clip* c, int frame) {
    if (c) c->gotoAndStop(frame);
}

void ScreenKit::slideWarning(rt::Clip& strip, int frame, double shownY, double hiddenY) {
    strip.gotoAndStop(frame);
    rt::Tweener::removeTweens(strip);
    rt::Clip* s = &strip;
    rt::Tweener::addTween(
        strip, {.to = {{"y", shownY}}, .time = 0.6, .transition = "easeOutExpo", .onComplete = [s, hiddenY] {
                    rt::Tweener::addTween(
                        *s, {.to = {{"y", hiddenY}}, .time = 0.6, .delay = 3, .transition = "easeInExpo"});
                }});
}

RT_REQUIRE_SYMBOL("introBlackScreenIn");

std::shared_ptr<rt::DisplayNode> ScreenKit::addBlackFade(rt::DisplayNode& screen) {
    auto fade = rt::ArtLibrary::current().create("introBlackScreenIn");
    fade->setName("blackScreen");
    screen.addChild(fade);
    return fade;
}

void ScreenKit::removeBlackFade(rt::DisplayNode& screen, std::shared_ptr<rt::DisplayNode>& fade) {
    if (!fade) return;
    screen.removeChild(fade.get());
    fade.reset();
}

void ScreenKit::openLink(const std::string& settingKey) {
    const std::string url = rt::ArtLibrary::current().setting(settingKey);
    if (url.empty()) {
        rt::Log::warn("screens: no address for the link " + settingKey);
        return;
    }
    // openURL itself refuses anything that is not http(s), so a bad setting can run nothing.
    rt::AppHost::instance().openURL(url);
}

void ScreenKit::music(const std::string& track, double volume) {
    rt::Log::line("screens", "music " + track + " " + rt::TextLabel::formatNumber(volume));
    musicEnv::fadeTo(track);
    musicEnv::vol = volume;
}

void ScreenKit::stopMusic() {
    rt::Log::line("screens", "music off");
    musicEnv::played(false);
}

void ScreenKit::sound(const std::string& id) {
    rt::Log::line("screens", "sound " + id);
    sounds::PlaySnd(id);
}
