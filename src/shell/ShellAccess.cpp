/*
 * Adds handlers straight to Main as listeners that log their type before they run, and notes each
 * type in one set shared by the whole process, whichever Main it was for.
 */
#include "shell/ShellAccess.h"

#include "runtime/core/Log.h"

namespace {
std::set<std::string>& types() {
    static std::set<std::string> t;
    return t;
}
} // namespace

const std::set<std::string>& ShellAccess::routedTypes() {
    return types();
}

void ShellAccess::route(Main& m, const std::string& type, Handler fn) {
    types().insert(type);
    m.addEventListener(
        type,
        [&m, fn = std::move(fn), type](rt::TreeEvent& e) {
            rt::Log::line("event", type);
            fn(m, e);
        },
        rt::Owner(m));
}
