#pragma once
// The command line (CLI11). An unknown option or a bad value prints the usage text and gives exit
// status 2; --help prints it and gives 0.
#include "runtime/host/HostOptions.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace rt {

class CommandLine {
  public:
    struct Result {
        std::optional<HostOptions> options; // empty: do not run, exit with exitCode
        int exitCode = 0;
    };

    static Result parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
    static std::string usage();
};

} // namespace rt
