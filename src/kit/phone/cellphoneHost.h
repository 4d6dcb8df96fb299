#pragma once
// What a level that holds the keypad phone offers it: the number to dial, how a right number connects,
// and the reaction to a connected call.
#include <string>

// A right number shows "calling" for `delay` seconds and then connects in one of three ways.
struct PhoneConnect {
    enum class Step {
        Stay,   // connected until the host ends the call
        HangUp, // connected for a moment, then the phone hangs up by itself
        Timed,  // the call runs on the phone's timer first, and the host hears of it at its end
    };
    double delay;
    Step step;
};

class cellphoneHost {
  public:
    explicit cellphoneHost(PhoneConnect connect) : phoneConnect(connect) {}
    virtual ~cellphoneHost() = default;
    std::string phoneNumber;
    const PhoneConnect phoneConnect;
    virtual void callPhone() = 0;
};
