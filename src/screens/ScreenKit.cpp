/*
 * Gathers the screens' common chores as static helpers that keep no state of their own. Texts come
 * from placement data, requests leave as GameEvents dispatched on the sender, and links, music and
 * sounds are passed on to the host and the services. The numbered send looks up its type and ends
 * in the plain send.
 */
#include "screens/ScreenKit.h"

#include "events/GameEvent.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtTypes.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/tween/Tweener.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

void ScreenKit::applyTexts(rt::DisplayNode& root) {
    root.forEachDescendant<rt::DisplayNode>([](rt::DisplayNode& n) {
        const auto* p = n.placement();
        // Only nodes whose placement carries an object of extras can hold wording; the return
        // leaves the lambda for this node alone, not the whole walk.
        if (!p || !p->extra.is_object()) return;
        for (const char* key : {"label", "title", "text"}) {
            const auto it = p->extra.find(key);
            if (it == p->extra.end() || !it->is_string()) continue;
            // A child that is not a TextLabel makes the cast null and is left as it is.
            if (auto* t = dynamic_cast<rt::TextLabel*>(n.getChildByName(key)))
                t->setText(it->get<std::string>());
        }
    });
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

void ScreenKit::slideWarning(rt::Clip& strip, int frame, double shownY, double hiddenY) {
    strip.gotoAndStop(frame);
    // An earlier warning's tweens must go first, or its slide back up would pull the new warning
    // away. A warning sent 2 s after another finds the strip 1.4 s into its 3 s wait; without this
    // line the old slide would start 1.6 s later.
    rt::Tweener::removeTweens(strip);
    rt::Clip* s = &strip;
    // The slide up is added only when the slide down completes, so its delay counts from the
    // moment the strip has arrived.
    rt::Tweener::addTween(
        strip, {.to = {{"y", shownY}}, .time = 0.6, .transition = "easeOutExpo", .onComplete = [s, hiddenY] {
                    rt::Tweener::addTween(
                        *s, {.to = {{"y", hiddenY}}, .time = 0.6, .delay = 3, .transition = "easeInExpo"});
                }});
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
