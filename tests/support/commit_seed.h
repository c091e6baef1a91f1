#pragma once
// The seed of a RapidCheck test: RC_PARAMS's own, else one taken from the commit under test
// (TAVELIN_SEED, which ctest hands over), else RapidCheck's random one; printed either way, so
// that one commit's run never flips and a failure can be run again. Call it first in main(),
// before RapidCheck reads its settings.

#include <rapidcheck.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace testing_support {

inline void SeedFromCommit(int maxSuccess) {
  std::string params = std::getenv("RC_PARAMS") ? std::getenv("RC_PARAMS") : "";
  const char* commit = std::getenv("TAVELIN_SEED");
  if (params.find("seed") == std::string::npos && commit != nullptr && *commit != '\0') {
    params += " seed=" +
              std::to_string(std::strtoull(std::string(commit).substr(0, 16).c_str(), nullptr, 16));
  }
  if (params.find("max_success") == std::string::npos) {
    params += " max_success=" + std::to_string(maxSuccess);
  }
  setenv("RC_PARAMS", params.c_str(), 1);
  const std::uint64_t seed = rc::detail::configuration().testParams.seed;
  std::cout << "RapidCheck seed=" << seed
            << (commit ? std::string(" (from commit ") + commit + ")" : std::string()) << "\n";
}

}  // namespace testing_support
