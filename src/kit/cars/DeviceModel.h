#pragma once
// The device model that the operating system's description names in its last word ("... iPad1,1"), and
// whether it is one of the oldest models, for which the top-down maps use their lighter pictures.
#include <string>

class DeviceModel {
  public:
    // Assumed when the description names no model.
    static constexpr const char* debuggerDevice = "iPhone3";

    // The part of the last word before its first comma; debuggerDevice when there is no last word or it
    // holds no comma.
    static std::string of(const std::string& description);
    static bool isOld(const std::string& description);
};
