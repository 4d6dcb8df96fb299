#pragma once
// What the level that holds the rotary home phone offers it: a flag the phone raises on the right
// number, and the two answers.
class homephoneHost {
  public:
    virtual ~homephoneHost() = default;
    bool CALL_HOMEPHONE = false;
    virtual void callHomephoneMain() = 0;
    virtual void callHomephoneWrong() = 0;
};
