#pragma once
// A play script written line by line: "at F command", each `dt` frames after the one before.
#include <sstream>
#include <string>

class PlayLines {
  public:
    PlayLines& at(int dt, const std::string& cmd) {
        frame_ += dt;
        text_ << "at " << frame_ << " " << cmd << "\n";
        return *this;
    }
    std::string text() const { return text_.str(); }

  private:
    int frame_ = 0;
    std::ostringstream text_;
};
