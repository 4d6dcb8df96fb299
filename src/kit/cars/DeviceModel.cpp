/*
 * Cuts the model out of a system description and compares it with a short list of old ones.
 */
#include "kit/cars/DeviceModel.h"

#include <array>
#include <sstream>

std::string DeviceModel::of(const std::string& description) {
    std::istringstream words(description);
    std::string word, last;
    while (words >> word)
        last = word;
    // For empty input last stays empty, finds no comma and gives the default.
    const auto comma = last.find(',');
    return comma == std::string::npos ? debuggerDevice : last.substr(0, comma);
}

bool DeviceModel::isOld(const std::string& description) {
    static constexpr std::array<const char*, 4> kOld = {"iPhone1", "iPhone2", "iPod3", "iPad1"};
    const std::string m = of(description);
    for (const char* o : kOld)
        if (m == o) return true;
    return false;
}
