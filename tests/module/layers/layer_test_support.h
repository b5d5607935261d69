// Plans for the layer commands, and the layer states that -LAYER ? lists.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "support/script.h"

// Lines on the layers A, B and C at y = 0, 1000 and 2000, from x = 0 to 1000; C is current.
inline const std::string kThreeLayers =
    "-LAYER|N|A,B,C||"
    "-LAYER|S|A||LINE|0,0|1000,0||"
    "-LAYER|S|B||LINE|0,1000|1000,1000||"
    "-LAYER|S|C||LINE|0,2000|1000,2000||";

inline const std::string kListLayers = "-LAYER|?||";

using LayerStates = std::map<std::string, std::string>;

// Each listing of -LAYER ? in the transcript: every layer as "on" or "off", with " frozen" and " locked" after it.
inline std::vector<LayerStates> Listings(const std::string& transcript) {
    std::vector<LayerStates> listings;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with(": ?")) listings.emplace_back();
        const auto colour = line.find(" 颜色 ");
        if (colour == std::string::npos || listings.empty()) continue;
        std::string name = line.substr(0, colour);
        name.erase(name.find_last_not_of(' ') + 1);
        std::string state = line.find("关", colour) != std::string::npos ? "off" : "on";
        if (line.find("冻结", colour) != std::string::npos) state += " frozen";
        if (line.find("锁定", colour) != std::string::npos) state += " locked";
        listings.back()[name] = state;
    }
    return listings;
}

inline LayerStates LastListing(const std::string& transcript) {
    const auto listings = Listings(transcript);
    return listings.empty() ? LayerStates{} : listings.back();
}
