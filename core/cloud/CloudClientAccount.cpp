#include "core/cloud/CloudClient.hpp"

namespace norvalle {

namespace {

CloudRequest jsonCall(std::string method, std::string path, std::optional<JSONValue> body,
                      std::int64_t accepted, bool authorized = true) {
    CloudRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    request.authorized = authorized;
    request.accepted = {accepted};
    return request;
}

JSONValue texts(std::initializer_list<std::pair<const char*, std::string>> members) {
    JSONValue json = JSONValue::object();
    for (const auto& [key, value] : members) {
        setMember(json, key, value);
    }
    return json;
}

} // namespace

Session CloudClient::login(const std::string& email, const std::string& password,
                           const DeviceRegistration& device) const {
    JSONValue body = texts({{"email", email}, {"password", password}});
    setMember(body, "device", device);
    return readAnswer<Session>(send(jsonCall("POST", "auth/login", body, 200)));
}

Session CloudClient::link(const std::string& code, const DeviceRegistration& device) const {
    JSONValue body = texts({{"code", code}});
    setMember(body, "device", device);
    return readAnswer<Session>(send(jsonCall("POST", "auth/link", body, 200)));
}

void CloudClient::requestSignupCode(const std::string& email, const std::string& language) const {
    send(jsonCall("POST", "signup/code", texts({{"email", email}, {"lang", language}}), 204));
}

SignupVerification CloudClient::verifySignup(const std::string& email,
                                             const std::string& code) const {
    return readAnswer<SignupVerification>(
        send(jsonCall("POST", "signup/verify", texts({{"email", email}, {"code", code}}), 200)));
}

Session CloudClient::setPassword(const std::string& signup, const std::string& password,
                                 const DeviceRegistration& device, bool marketingConsent) const {
    JSONValue body = texts({{"signup", signup}, {"password", password}});
    setMember(body, "device", device);
    setMember(body, "marketingConsent", marketingConsent);
    return readAnswer<Session>(send(jsonCall("POST", "signup/password", body, 200)));
}

Account CloudClient::account() const {
    return readAnswer<Account>(send(jsonCall("GET", "account", std::nullopt, 200)));
}

AccountDeletion CloudClient::deleteAccount(const std::string& password) const {
    return readAnswer<AccountDeletion>(
        send(jsonCall("POST", "account/delete", texts({{"password", password}}), 200)));
}

std::vector<AccountDevice> CloudClient::devices() const {
    return readAnswerMember<std::vector<AccountDevice>>(
        send(jsonCall("GET", "devices", std::nullopt, 200)), "devices");
}

void CloudClient::removeDevice(const std::string& id) const {
    send(jsonCall("DELETE", "devices/" + id, std::nullopt, 204));
}

// Anonymous: the token never goes with it.
void CloudClient::reportPresence(const PresenceReport& report) const {
    send(jsonCall("POST", "presence", toJSON(report), 204, false));
}

} // namespace norvalle
