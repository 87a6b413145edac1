/*
 * Converts the account records to and from JSON member by member, without a member table. A new
 * field therefore has to be added by hand to the struct and to each conversion of its type. Nested
 * records are read through their own overloads, and a failed reading of an answer reaches the
 * caller of readAnswer as a CloudError.
 */
#include "core/cloud/AccountRecords.hpp"

namespace norvalle {

JSONValue toJSON(const DeviceRegistration& value) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", value.id);
    setMember(json, "name", value.name);
    setMember(json, "platform", value.platform);
    setOptionalMember(json, "region", value.region);
    return json;
}

DeviceRegistration fromJSON(const JSONValue& json, std::type_identity<DeviceRegistration>) {
    // Fields are filled by position, in declaration order. Since id, name and platform are all
    // strings, swapping two of them here or in the struct would still compile and mix up the
    // values.
    return DeviceRegistration{
        requiredMember<std::string>(json, "id"), requiredMember<std::string>(json, "name"),
        requiredMember<std::string>(json, "platform"), optionalMember<std::string>(json, "region")};
}

// An account without deletionScheduledAt reads normally and leaves that field empty.
Account fromJSON(const JSONValue& json, std::type_identity<Account>) {
    return Account{requiredMember<std::string>(json, "email"),
                   requiredMember<std::string>(json, "lang"),
                   optionalMember<std::string>(json, "deletionScheduledAt")};
}

// The account and device members are objects of their own, so a required member missing inside
// either one fails the whole session.
Session fromJSON(const JSONValue& json, std::type_identity<Session>) {
    return Session{requiredMember<std::string>(json, "token"),
                   requiredMember<Account>(json, "account"),
                   requiredMember<DeviceRegistration>(json, "device")};
}

JSONValue toJSON(const AccountDeletion& value) {
    JSONValue json = JSONValue::object();
    setMember(json, "status", value.status);
    setMember(json, "effectiveAt", value.effectiveAt);
    return json;
}

AccountDeletion fromJSON(const JSONValue& json, std::type_identity<AccountDeletion>) {
    return AccountDeletion{requiredMember<std::string>(json, "status"),
                           requiredMember<std::string>(json, "effectiveAt")};
}

// The struct's default of false plays no part here: an answer without account fails to read
// instead of counting as false.
SignupVerification fromJSON(const JSONValue& json, std::type_identity<SignupVerification>) {
    return SignupVerification{requiredMember<bool>(json, "account"),
                              optionalMember<std::string>(json, "signup")};
}

JSONValue toJSON(const PresenceReport& value) {
    JSONValue json = JSONValue::object();
    setMember(json, "counter", value.counter);
    setMember(json, "platform", value.platform);
    setMember(json, "version", value.version);
    setMember(json, "fresh", value.fresh);
    return json;
}

// Only lastSyncAt goes through setOptionalMember; the other members are written unconditionally,
// current included when it is false.
JSONValue toJSON(const AccountDevice& value) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", value.id);
    setMember(json, "name", value.name);
    setMember(json, "platform", value.platform);
    setMember(json, "createdAt", value.createdAt);
    setOptionalMember(json, "lastSyncAt", value.lastSyncAt);
    setMember(json, "current", value.current);
    return json;
}

// Both times stay as the text received. Code that needs a point in time has to parse them and cope
// with text that does not read.
AccountDevice fromJSON(const JSONValue& json, std::type_identity<AccountDevice>) {
    return AccountDevice{requiredMember<std::string>(json, "id"),
                         requiredMember<std::string>(json, "name"),
                         requiredMember<std::string>(json, "platform"),
                         requiredMember<std::string>(json, "createdAt"),
                         optionalMember<std::string>(json, "lastSyncAt"),
                         requiredMember<bool>(json, "current")};
}

} // namespace norvalle
