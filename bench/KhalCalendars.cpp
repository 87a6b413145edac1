/*
 * Runs khal over a folder of calendars and counts the occurrences it lists for each one. The
 * program is looked up first, then a private configuration is written, and the environment that
 * step returns must be passed to the listing, or khal would read the user's own setup. The listing
 * keeps the child's run beside the counts, so a caller can tell a failed run from an empty
 * calendar.
 */
#include "bench/KhalCalendars.hpp"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace norvalle::bench {

std::optional<std::filesystem::path> findKhal() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "khal";
        // An empty PATH entry, as between the colons of "/bin::/usr/bin", is skipped rather than
        // read as the current folder.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::map<std::string, std::string>
writeKhalConfiguration(const std::filesystem::path& folder,
                       const std::filesystem::path& calendarsRoot) {
    const auto configuration = folder / "config";
    const auto data = folder / "data";
    std::filesystem::create_directories(configuration / "khal");
    std::filesystem::create_directories(data);
    // The stream closes when this function returns, so the configuration is written out before a
    // listing starts.
    std::ofstream file(configuration / "khal" / "config");
    file << "[calendars]\n";
    // The folder's name becomes the calendar's title in khal, and so the key its occurrences are
    // counted under.
    for (const auto& calendar : std::filesystem::directory_iterator(calendarsRoot))
        if (calendar.is_directory())
            file << "[[" << calendar.path().filename().string()
                 << "]]\npath = " << calendar.path().string() << "\n";
    file << "[locale]\n"
            "local_timezone = Europe/Paris\n"
            "default_timezone = Europe/Paris\n"
            "timeformat = %H:%M\n"
            "dateformat = %Y-%m-%d\n"
            "longdateformat = %Y-%m-%d\n"
            "datetimeformat = %Y-%m-%d %H:%M\n"
            "longdatetimeformat = %Y-%m-%d %H:%M\n";
    return {{"XDG_CONFIG_HOME", configuration.string()}, {"XDG_DATA_HOME", data.string()}};
}

KhalListing listWithKhal(const std::filesystem::path& khal,
                         const std::map<std::string, std::string>& environment,
                         const std::string& firstDay, int days) {
    KhalListing listing;
    listing.run =
        startup::runChild({khal.string(), "list", "--format", "{calendar}|{uid}|{start}|{end}",
                           "--day-format", "", firstDay, std::to_string(days) + "d"},
                          environment);
    std::set<std::string> seen;
    std::istringstream lines(listing.run.output);
    std::string line;
    // Identical lines count once, so an event repeated for each day it spans adds one. Occurrences
    // of a recurring event differ in start and end and count separately. The key is the text
    // before the first bar: "work|u1|09:00|10:00" counts for "work".
    while (std::getline(lines, line))
        if (!line.empty() && seen.insert(line).second)
            ++listing.occurrences[line.substr(0, line.find('|'))];
    return listing;
}

} // namespace norvalle::bench
