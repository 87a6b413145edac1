// The server name and the account site's links made from the domains' hosts.
#include "app/presentation/Domains.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Hosts go in the order www, account, API; the platform list stays empty.
Domains withHosts(const std::string& account, const std::string& api) {
    return Domains{{"www.example.org", account, api}, {}};
}

TEST(DomainsAddress, TheServerNameIsTheApiHostsNormalisedForm) {
    // Letter case is folded, a port is kept, and a name outside ASCII takes its Punycode form:
    // "bücher" becomes "xn--bcher-kva".
    const struct {
        const char* api;
        const char* name;
    } cases[] = {{"api.example.org", "api.example.org"},
                 {"API.Example.ORG", "api.example.org"},
                 {"api.example.org:8443", "api.example.org:8443"},
                 {"bücher.example", "xn--bcher-kva.example"}};
    for (const auto& test : cases)
        EXPECT_EQ(withHosts("account.example.org", test.api).serverName(), test.name) << test.api;
}

TEST(DomainsAddress, AccountLinksCarryTheirQueryInNameOrder) {
    const Domains domains = withHosts("account.example.org", "api.example.org");
    // An empty path gives the site's root, a slash at the end of a path is kept, and an empty
    // query adds no question mark.
    const struct {
        const char* path;
        // std::map sorts by key, so the third case, written b then a, already holds a first and
        // the link reads a=1&b=2.
        std::map<std::string, std::string> query;
        const char* url;
    } cases[] = {{"", {}, "https://account.example.org/"},
                 {"forgot", {{"from", "app"}}, "https://account.example.org/forgot?from=app"},
                 {"forgot", {{"b", "2"}, {"a", "1"}}, "https://account.example.org/forgot?a=1&b=2"},
                 {"devices/", {}, "https://account.example.org/devices/"}};
    for (const auto& test : cases)
        EXPECT_EQ(domains.accountURL(test.path, test.query), test.url) << test.url;
}

} // namespace
} // namespace norvalle
