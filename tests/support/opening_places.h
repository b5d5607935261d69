// Tables of scripts whose result is where the openings stand along the x axis.
#pragma once

#include <cmath>

#include "support/script.h"

// In database order, rounded.
inline std::vector<long> Middles(const Drawing& d) {
    std::vector<long> middles;
    for (const Json& opening : d.Openings())
        middles.push_back(std::lround(opening["position"][0].Number()));
    return middles;
}

struct PlacesCase {
    std::string steps;
    std::vector<long> middles;
    const char* message = "";
};

// The openings may have been drawn in any order.
inline void Check(const std::string& setup, const std::vector<PlacesCase>& cases) {
    for (const PlacesCase& one : cases) {
        const Drawing d = Play(setup + one.steps);
        EXPECT_THAT(Middles(d), testing::UnorderedElementsAreArray(one.middles)) << one.steps;
        EXPECT_THAT(d.transcript, HasSubstr(one.message)) << one.steps;
    }
}
