/*
 * Holds one process-wide copy of the options, built with defaults on first use.
 */
#include "runtime/host/HostOptions.h"

namespace rt {

namespace {
HostOptions& slot() {
    static HostOptions o;
    return o;
}
} // namespace

const HostOptions& HostOptions::current() {
    return slot();
}
void HostOptions::setCurrent(const HostOptions& o) {
    slot() = o;
}

} // namespace rt
