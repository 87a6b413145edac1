#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The hosts of the maker's sites, from the built-in resource "domains": every user
// puts "https://" in front of a host.
struct Domains {
    struct Hosts {
        std::string www;     // the public website
        std::string account; // the account website
        std::string api;     // the cloud service's interface
        bool operator==(const Hosts&) const = default;
    };
    struct Platform {
        std::string id;
        std::optional<std::string> terms; // a web address
        bool operator==(const Platform&) const = default;
    };

    Hosts hosts;
    std::vector<Platform> platforms;

    // Reads the resource file. BrokenResource, naming the key, when it is missing or
    // malformed, when a required key is missing or of another kind, or when a host is
    // not a bare host name with an optional port: one that after "https://" gains a
    // path, a query, user info or another scheme.
    static Domains load(const std::filesystem::path& file);

    // The api host as the service's address names it: the host in its percent-encoded,
    // lower-case form, with ":" and the port when one is given. Keys the session token,
    // the saved account state and the book's owner.
    std::string serverName() const;
    // A page of the account website: "https://", the account host, "/" and `path`, with
    // one query item per entry in name order (no "?" without any). None when the account
    // host does not make an address.
    std::optional<std::string> accountURL(const std::string& path,
                                          const std::map<std::string, std::string>& query) const;

    bool operator==(const Domains&) const = default;
};

} // namespace norvalle
