#pragma once

#include <map>
#include <string>
#include <vector>

namespace norvalle {

// The user defaults given on the command line for one run: every "-key value" pair
// of the arguments (the program's name first, as main receives them). An argument
// that starts with "--", a lone "-", and a key with no value after it are skipped;
// a later pair for the same key wins.
std::map<std::string, std::string>
launchArgumentDefaults(const std::vector<std::string>& arguments);

} // namespace norvalle
