#pragma once
// Writing a play script a step at a time, and reading the log a run wrote, for the tests that drive the
// marksman binary through a long road.
#include <sstream>
#include <string>
#include <vector>

namespace hosttest {

// Lines "at F command", each `dt` frames after the one before.
class Script {
  public:
    Script& at(int dt, const std::string& cmd) {
        frame_ += dt;
        text_ << "at " << frame_ << " " << cmd << "\n";
        return *this;
    }
    std::string text() const { return text_.str(); }

  private:
    int frame_ = 0;
    std::ostringstream text_;
};

// The position of the first log line ending in `text` at or after `from`, or npos.
inline size_t findLine(const std::vector<std::string>& log, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].size() >= text.size() &&
            log[i].compare(log[i].size() - text.size(), text.size(), text) == 0)
            return i;
    return std::string::npos;
}

// A log file, one line each.
inline std::vector<std::string> logLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

} // namespace hosttest
