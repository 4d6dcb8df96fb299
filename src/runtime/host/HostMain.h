#pragma once
// The whole executable behind main(): the command line, then the art sheet tool, the headless host or
// the window. Exit status: 0 done, 1 start-up failure (art catalogue, log, display), 2 bad command
// line or play script, 3 a play script's node command named nothing.
namespace rt {

int hostMain(int argc, char** argv);

} // namespace rt
