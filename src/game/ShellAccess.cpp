/*
 * Wraps a handler so that the event's type is logged before the handler gets the document object
 * and the event.
 */
#include "game/ShellAccess.h"

#include "runtime/core/Log.h"

void ShellAccess::route(Main& m, const std::string& type, Handler fn) {
    m.addEventListener(
        type,
        [&m, fn = std::move(fn), type](rt::TreeEvent& e) {
            rt::Log::line("event", type);
            fn(m, e);
        },
        rt::Owner(m));
}
