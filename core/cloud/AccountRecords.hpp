/*
 * Plain value types for the JSON exchanged about accounts and devices, with their conversions. The
 * std::type_identity argument selects what fromJSON reads, because C++ cannot overload on the
 * return type alone. Not every type goes both ways: Account, Session and SignupVerification are
 * only read, PresenceReport only written. The conversions fill the structs by position, so the
 * order of the fields matters.
 */
#pragma once

#include "core/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// This device as registered with the account.
struct DeviceRegistration {
    std::string id;
    std::string name;
    std::string platform;
    std::optional<std::string> region;

    // Compares field by field, so a missing region differs from a region holding empty text.
    friend bool operator==(const DeviceRegistration&, const DeviceRegistration&) = default;
};

struct Account {
    std::string email;
    std::string lang;
    // Kept as text, not parsed; empty when the answer carries none.
    std::optional<std::string> deletionScheduledAt;

    friend bool operator==(const Account&, const Account&) = default;
};

// The answer to every sign-in and to the end of a sign-up.
struct Session {
    std::string token;
    Account account;
    // Read from the answer's own device member, not copied from the registration that was sent.
    DeviceRegistration device;
};

// What CloudClient::deleteAccount returns; both members are required when it is read.
struct AccountDeletion {
    std::string status;
    std::string effectiveAt;

    friend bool operator==(const AccountDeletion&, const AccountDeletion&) = default;
};

struct SignupVerification {
    // The default matters only for a value built in code, since reading requires the member.
    bool account = false;
    std::optional<std::string> signup;

    friend bool operator==(const SignupVerification&, const SignupVerification&) = default;
};

// The anonymous once-a-day presence count of a device.
struct PresenceReport {
    std::string counter;
    std::string platform;
    std::string version;
    bool fresh = false;

    friend bool operator==(const PresenceReport&, const PresenceReport&) = default;
};

// One entry of the list CloudClient::devices returns. Unlike DeviceRegistration it has no region.
struct AccountDevice {
    std::string id;
    std::string name;
    std::string platform;
    std::string createdAt;
    std::optional<std::string> lastSyncAt;
    bool current = false;

    friend bool operator==(const AccountDevice&, const AccountDevice&) = default;
};

JSONValue toJSON(const DeviceRegistration& value);
DeviceRegistration fromJSON(const JSONValue& json, std::type_identity<DeviceRegistration>);
Account fromJSON(const JSONValue& json, std::type_identity<Account>);
Session fromJSON(const JSONValue& json, std::type_identity<Session>);
JSONValue toJSON(const AccountDeletion& value);
AccountDeletion fromJSON(const JSONValue& json, std::type_identity<AccountDeletion>);
SignupVerification fromJSON(const JSONValue& json, std::type_identity<SignupVerification>);
JSONValue toJSON(const PresenceReport& value);
JSONValue toJSON(const AccountDevice& value);
AccountDevice fromJSON(const JSONValue& json, std::type_identity<AccountDevice>);

} // namespace norvalle
