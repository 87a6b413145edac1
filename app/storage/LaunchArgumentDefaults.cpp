// Reading "-key value" pairs from the command line.
#include "app/storage/LaunchArgumentDefaults.hpp"

namespace norvalle {
namespace {

bool isKeyArgument(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && argument[1] != '-';
}

} // namespace

std::map<std::string, std::string>
launchArgumentDefaults(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> pairs;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (!isKeyArgument(argument) || index + 1 == arguments.size())
            continue;
        pairs[argument.substr(1)] = arguments[index + 1];
        ++index;
    }
    return pairs;
}

} // namespace norvalle
