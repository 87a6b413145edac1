#pragma once

#include <string>

// The two automatic-update switches of the settings. Linux packages update the
// program, so nothing ever checks: the switches are only kept, under the update
// framework's own keys, for the day a build has an updater.

namespace norvalle {

class UserDefaults;

class UpdateSwitches {
public:
    static constexpr const char* checksKey = "SUEnableAutomaticChecks";
    static constexpr const char* downloadsKey = "SUAutomaticallyUpdate";

    explicit UpdateSwitches(UserDefaults& defaults) : defaults_(defaults) {}

    // Off until the user turns them on.
    bool automaticallyChecks() const;
    bool automaticallyDownloads() const;
    // Stored also when equal to the value kept.
    void setAutomaticallyChecks(bool on);
    void setAutomaticallyDownloads(bool on);

private:
    UserDefaults& defaults_;
};

} // namespace norvalle
