#pragma once
// What a level that holds the keypad phone offers it: the number to dial and the reaction to a
// connected call. The phone picks its connect sequence from the host level's class.
#include <string>

class cellphoneHost {
  public:
    virtual ~cellphoneHost() = default;
    std::string phoneNumber;
    virtual void callPhone() = 0;
};
