// The seed corpus of each fuzz target, made by code: small valid files of
// each kind, and a few that sit on the edges of their formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<seed> seeds(const std::string& target);  // empty for a target that has none

}  // namespace fuzz
