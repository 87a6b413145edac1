/*
 * Answers service requests from in-memory maps of accounts, devices, tokens and codes. Sign-in,
 * sign-up and presence are routed directly by handle; other requests go through authorized, which
 * first resolves the bearer token to a Caller and then picks the handler. Password login, sign-in
 * codes and finished sign-ups all end in registerDevice, which stores the device and issues the
 * token that caller later looks up. E-mails are lower-cased before they serve as map keys, so one
 * address in different spellings reaches the same account. Expiry and stamps read the time through
 * now, so a clock set by a test governs them.
 */
#include "tests/support/cloud/TestCloudBackend.hpp"

#include "core/text/Hexadecimal.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace norvalle::testing {

namespace service {

ServiceAnswer json(int status, const nlohmann::json& body) {
    return ServiceAnswer{status, {{"Content-Type", "application/json"}}, body.dump()};
}

// The code appears twice in the body: not_found gives {"error": {"code": "not_found", "message":
// "refused: not_found"}}.
ServiceAnswer error(int status, const std::string& code) {
    return json(status, {{"error", {{"code", code}, {"message", "refused: " + code}}}});
}

ServiceAnswer noContent() {
    return ServiceAnswer{204, {}, {}};
}

ServiceAnswer bytes(std::string body) {
    return ServiceAnswer{200, {{"Content-Type", "application/octet-stream"}}, std::move(body)};
}

// Parses without exceptions: broken JSON comes back as a discarded value, and that, like a valid
// array or number, gives nullopt. Handlers turn this into a 400 answer.
std::optional<nlohmann::json> jsonObject(const std::string& body) {
    auto value = nlohmann::json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// The contains check must come first, because indexing a const JSON object with a missing key is
// undefined behaviour.
bool isText(const nlohmann::json& object, const char* key) {
    return object.contains(key) && object[key].is_string();
}

// Accepts the text only when the whole of it is one decimal number that fits 64 bits: "12" gives
// 12 and "-5" gives -5, while "12a", "+5", an empty text and an overflowing number give nullopt.
std::optional<std::int64_t> integer(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, failure] = std::from_chars(text->data(), end, value);
    if (failure != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The count is in bytes, and each byte becomes two digits, so randomHex(24) returns 48 characters.
std::string randomHex(size_t count) {
    std::vector<unsigned char> buffer(count);
    if (RAND_bytes(buffer.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("TestCloudService: no random bytes");
    }
    return text::lowercaseHex(buffer);
}

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Tests the shape of YYYY-MM-DD and not the calendar: "2024-13-40" passes, "2024-1-05" fails on
// its length.
bool isDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

} // namespace service

namespace {

// Formats in UTC, so results do not depend on the time zone of the machine. The pattern's output
// has to fit the 64-byte buffer.
std::string format(std::chrono::system_clock::time_point time, const char* pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, pattern, &parts);
    return buffer;
}

// Keeps empty segments: "files/" gives "files" and "", and an empty path gives one empty segment.
// The result is therefore never empty, which lets authorized call front() without a check.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        // Without a further slash the length is huge, and substr cuts it to the end of the path.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// Everything after the first `count` segments, joined again.
std::string rest(const std::string& path, size_t count) {
    // The path must hold at least `count` slashes; authorized makes sure of it by counting
    // segments first. For "files/a/b.txt" and 1, the slash at index 5 moves the position to 6 and
    // "a/b.txt" remains, so file names may contain slashes.
    size_t position = 0;
    for (size_t i = 0; i < count; ++i) {
        position = path.find('/', position) + 1;
    }
    return path.substr(position);
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. A letter
// stored in two bytes, such as "é", counts once, so password limits apply to characters and not to
// bytes.
size_t characterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Leaves out I, L, O, 0 and 1, which are easily confused when a code is typed by hand; 31
// characters remain.
const char* signinAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// Draws two random bytes per character but uses one, taken from two hex digits. For the digits
// "2a" the value is 42; with the sign-in alphabet 42 % 31 = 11 picks "N", with the ten decimal
// digits 42 % 10 = 2 picks "2".
std::string randomCode(size_t length, std::string_view alphabet) {
    std::string code;
    const std::string noise = service::randomHex(length * 2);
    for (size_t i = 0; i < length; ++i) {
        const auto value = static_cast<size_t>(std::stoi(noise.substr(i * 2, 2), nullptr, 16));
        code += alphabet[value % alphabet.size()];
    }
    return code;
}

// The region may be absent, null or a string; registerDevice treats the first two alike. Handlers
// call this before registerDevice, which reads the fields without checking them.
bool validDevice(const nlohmann::json& device) {
    return device.is_object() && service::isText(device, "id") && service::isText(device, "name") &&
           service::isText(device, "platform") &&
           (!device.contains("region") || device["region"].is_string() ||
            device["region"].is_null());
}

} // namespace

// Appends the milliseconds by hand, because strftime stops at whole seconds: 1234567 ms after the
// epoch gives the fraction 567 and ends in "00:20:34.567Z".
std::string TestCloudBackend::stamp() const {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count() %
        1000;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03lldZ", static_cast<long long>(millis));
    return format(now(), "%Y-%m-%dT%H:%M:%S") + fraction;
}

std::string TestCloudBackend::day() const {
    return format(now(), "%Y-%m-%d");
}

ServiceAnswer TestCloudBackend::handle(const ServiceRequest& request) {
    const auto& method = request.method;
    const auto& path = request.path;
    if (method == "POST" && path == "auth/login") {
        return login(request);
    }
    if (method == "POST" && path == "auth/link") {
        return link(request);
    }
    if (method == "POST" && path == "signup/code") {
        return signupCode(request);
    }
    if (method == "POST" && path == "signup/verify") {
        return signupVerify(request);
    }
    if (method == "POST" && path == "signup/password") {
        return signupPassword(request);
    }
    if (method == "POST" && path == "presence") {
        return presence(request);
    }
    // Whatever is not matched above needs a token, so an unknown path without one is answered with
    // 401 and not 404.
    return authorized(request);
}

ServiceAnswer TestCloudBackend::authorized(const ServiceRequest& request) {
    ServiceAnswer refusal;
    const auto who = caller(request, refusal);
    if (!who) {
        return refusal;
    }
    const auto& m = request.method;
    const auto& path = request.path;
    const auto parts = segments(path);
    const auto& first = parts.front();
    if (path == "account" && m == "GET") {
        return account(*who);
    }
    if (path == "account/delete" && m == "POST") {
        return deleteAccount(request, *who);
    }
    if (path == "devices" && m == "GET") {
        return devices(*who);
    }
    if (first == "devices" && parts.size() == 2 && m == "DELETE") {
        return removeDevice(*who, parts[1]);
    }
    if (path == "files" && m == "GET") {
        return listFiles(*who);
    }
    // Two or more segments are accepted because the name may itself contain slashes. A method
    // other than GET, PUT or DELETE falls through to the 404 at the end.
    if (first == "files" && parts.size() >= 2) {
        const std::string name = rest(path, 1);
        if (m == "GET") {
            return readFile(*who, name);
        }
        if (m == "PUT") {
            return writeFile(request, *who, name);
        }
        if (m == "DELETE") {
            return deleteFile(request, *who, name);
        }
    }
    if (path == "versions" && m == "GET") {
        return versions(request, *who);
    }
    if (first == "versions" && parts.size() == 3 && m == "GET") {
        return readVersion(*who, parts[1], parts[2]);
    }
    if (path == "journal" && m == "GET") {
        return listJournal(request, *who);
    }
    if (path == "journal" && m == "POST") {
        return appendJournal(request, *who);
    }
    if (path == "journal/snapshot" && m == "GET") {
        return readSnapshot(*who);
    }
    if (path == "journal/snapshot" && m == "PUT") {
        return writeSnapshot(request, *who);
    }
    if (parts.size() == 3 && first == "journal" && parts[1] == "days" && m == "GET") {
        return journalDay(*who, parts[2]);
    }
    if (path == "shares" && m == "GET") {
        return listShares(*who);
    }
    if (path == "shares" && m == "POST") {
        return createShare(request, *who);
    }
    if (path == "shares/news" && m == "GET") {
        return shareNews(request, *who);
    }
    if (parts.size() == 3 && first == "shares" && parts[1] == "cards" && m == "PUT") {
        return putCard(request, *who, parts[2]);
    }
    if (parts.size() == 2 && first == "shares" && m == "DELETE") {
        return deleteShare(request, *who, parts[1]);
    }
    return service::error(404, "not_found");
}

// Resolves the token in two steps, token to e-mail and device id, then to the stored objects. The
// refusal is written only when nullopt is returned.
std::optional<TestCloudBackend::Caller> TestCloudBackend::caller(const ServiceRequest& request,
                                                                 ServiceAnswer& refusal) {
    const auto header = request.header("Authorization");
    const std::string prefix = "Bearer ";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A missing header or another scheme ends up as an unknown token.
    const auto found = header && header->rfind(prefix, 0) == 0
                           ? tokens_.find(header->substr(prefix.size()))
                           : tokens_.end();
    if (found == tokens_.end()) {
        refusal = service::error(401, "unauthenticated");
        return std::nullopt;
    }
    Account& owner = existing(found->second.first);
    Device& device = owner.devices.at(found->second.second);
    // The token of a removed device is still found, which lets the client tell a removal from a
    // token that was never valid.
    if (device.removed) {
        refusal = service::error(401, "device_removed");
        return std::nullopt;
    }
    return Caller{&owner, &device};
}

// Throws instead of creating an account, as operator[] on the map would do for a mistyped address.
TestCloudBackend::Account& TestCloudBackend::existing(const std::string& email) {
    const auto found = accounts_.find(service::lowercased(email));
    if (found == accounts_.end()) {
        throw std::invalid_argument("TestCloudService: no account " + email);
    }
    return found->second;
}

const TestCloudBackend::Account& TestCloudBackend::existing(const std::string& email) const {
    // The cast is harmless because the other overload only searches the map and changes nothing.
    return const_cast<TestCloudBackend*>(this)->existing(email);
}

// ---- Passwords: PBKDF2 over a random salt, compared in constant time.

namespace {

// Returns 32 raw bytes, not text. They may include zero bytes, so the string is built with an
// explicit length.
std::string derive(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), 1000, EVP_sha256(), sizeof out, out);
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

} // namespace

void TestCloudBackend::setPassword(Account& account, const std::string& password) {
    // The new salt has to be stored before the hash is derived from it, since passwordMatches
    // derives with the stored salt. The salt is used as its 32 hex characters, not as the 16 bytes
    // behind them.
    account.salt = service::randomHex(16);
    account.passwordHash = derive(password, account.salt);
}

bool TestCloudBackend::passwordMatches(const Account& account, const std::string& password) const {
    const std::string hash = derive(password, account.salt);
    // CRYPTO_memcmp takes a single length for both sides, so the sizes are compared first.
    return hash.size() == account.passwordHash.size() &&
           CRYPTO_memcmp(hash.data(), account.passwordHash.data(), hash.size()) == 0;
}

bool TestCloudBackend::passwordAllowed(const std::string& password) const {
    const auto length = static_cast<std::int64_t>(characterCount(password));
    return length >= limits_.passwordMinLength && length <= limits_.passwordMaxLength;
}

// ---- Accounts, sign-in and sign-up.

void TestCloudBackend::addAccount(const std::string& email, const std::string& password,
                                  const std::string& lang) {
    // Does not apply the length limits; signupPassword checks them before calling. Adding an
    // address that exists already replaces the whole account, including its devices and files.
    Account account;
    account.email = email;
    account.lang = lang;
    setPassword(account, password);
    accounts_[service::lowercased(email)] = std::move(account);
}

std::string TestCloudBackend::registerDevice(Account& account, const nlohmann::json& registration) {
    const std::string id = registration["id"];
    // Creates an empty entry when the id is new, and the empty id below is what marks it as such.
    // A new or removed device starts over with a fresh creation time, while a known one keeps
    // createdAt and lastSyncAt and only has its name, platform and region updated.
    Device& device = account.devices[id];
    if (device.id.empty() || device.removed) {
        device = Device{id, {}, {}, stamp(), {}, {}, false};
    }
    device.name = registration["name"];
    device.platform = registration["platform"];
    device.region = registration.contains("region") && registration["region"].is_string()
                        ? std::optional<std::string>(registration["region"])
                        : std::nullopt;
    // Every registration gets its own token and leaves the earlier entries in place.
    const std::string token = service::randomHex(24);
    tokens_[token] = {service::lowercased(account.email), id};
    return token;
}

// Builds the body shared by login, link and signupPassword. The device must be registered already,
// as at() throws otherwise. Optional values are left out rather than sent as null.
nlohmann::json TestCloudBackend::session(Account& account, const std::string& token,
                                         const std::string& deviceId) {
    const Device& device = account.devices.at(deviceId);
    nlohmann::json registration = {
        {"id", device.id}, {"name", device.name}, {"platform", device.platform}};
    if (device.region) {
        registration["region"] = *device.region;
    }
    nlohmann::json accountJSON = {{"email", account.email}, {"lang", account.lang}};
    if (account.deletionScheduledAt) {
        accountJSON["deletionScheduledAt"] = *account.deletionScheduledAt;
    }
    return {{"token", token}, {"account", accountJSON}, {"device", registration}};
}

std::string TestCloudBackend::signIn(const std::string& email, const nlohmann::json& device) {
    return registerDevice(existing(email), device);
}

ServiceAnswer TestCloudBackend::login(const ServiceRequest& request) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "email") || !service::isText(*body, "password") ||
        !body->contains("device") || !validDevice((*body)["device"])) {
        return service::error(400, "bad_request");
    }
    // An unknown address and a wrong password get the same answer, so a client cannot learn from
    // it whether the account exists.
    const auto found = accounts_.find(service::lowercased((*body)["email"]));
    if (found == accounts_.end() || !passwordMatches(found->second, (*body)["password"])) {
        return service::error(401, "credentials_invalid");
    }
    const std::string token = registerDevice(found->second, (*body)["device"]);
    return service::json(200, session(found->second, token, (*body)["device"]["id"]));
}

ServiceAnswer TestCloudBackend::link(const ServiceRequest& request) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "code") || !body->contains("device") ||
        !validDevice((*body)["device"])) {
        return service::error(400, "bad_request");
    }
    const auto found = signinCodes_.find((*body)["code"]);
    if (found == signinCodes_.end()) {
        return service::error(400, "code_invalid");
    }
    // Copies the pair, because the next line destroys the entry it comes from.
    const auto [email, expires] = found->second;
    // The code is used up before its age is checked, so it works at most once: an expired code is
    // answered with code_expired the first time and code_invalid after that.
    signinCodes_.erase(found);
    if (now() >= expires) {
        return service::error(400, "code_expired");
    }
    Account& account = existing(email);
    const std::string token = registerDevice(account, (*body)["device"]);
    return service::json(200, session(account, token, (*body)["device"]["id"]));
}

std::string TestCloudBackend::issueSigninCode(const std::string& email) {
    // Called only for its exception, so an unknown address leaves neither a code nor mail behind.
    existing(email);
    const std::string code = randomCode(8, signinAlphabet);
    signinCodes_[code] = {service::lowercased(email),
                          now() + std::chrono::minutes(limits_.codeTtlMinutes)};
    mailbox_[service::lowercased(email)].push_back(code);
    return code;
}

std::vector<std::string> TestCloudBackend::mailbox(const std::string& email) const {
    const auto found = mailbox_.find(service::lowercased(email));
    return found == mailbox_.end() ? std::vector<std::string>{} : found->second;
}

ServiceAnswer TestCloudBackend::signupCode(const ServiceRequest& request) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "email") || !service::isText(*body, "lang") ||
        std::string((*body)["email"]).find('@') == std::string::npos) {
        return service::error(400, "bad_request");
    }
    const std::string email = service::lowercased((*body)["email"]);
    const std::string code = randomCode(6, "0123456789");
    // Replaces a pending code for the address and sets its attempts back to 0. The answer is the
    // same whether or not an account exists; signupVerify is where the client finds out.
    signupCodes_[email] = {code, now() + std::chrono::minutes(limits_.codeTtlMinutes), 0};
    signupLangs_[email] = (*body)["lang"];
    mailbox_[email].push_back(code);
    return service::noContent();
}

ServiceAnswer TestCloudBackend::signupVerify(const ServiceRequest& request) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "email") || !service::isText(*body, "code")) {
        return service::error(400, "bad_request");
    }
    const std::string email = service::lowercased((*body)["email"]);
    const auto found = signupCodes_.find(email);
    if (found == signupCodes_.end()) {
        return service::error(400, "code_invalid");
    }
    PendingCode& pending = found->second;
    // Checked before the code itself, so a right code no longer helps once the limit is reached:
    // five wrong tries raise attempts from 0 to 5, and the sixth request gets 429 whatever it
    // holds. Only a new code from signupCode ends this state.
    if (pending.attempts >= maxCodeAttempts) {
        return service::error(429, "code_attempts_exceeded");
    }
    // The moment of expiry already counts as expired: with a lifetime of 10 minutes, a code from
    // 12:00:00 is refused from 12:10:00 on.
    if (now() >= pending.expires) {
        return service::error(400, "code_expired");
    }
    if (pending.code != (*body)["code"]) {
        ++pending.attempts;
        return service::error(400, "code_invalid");
    }
    signupCodes_.erase(found);
    // The address is proven but taken, so no sign-up token is made and the client is told to sign
    // in instead.
    if (accounts_.count(email) != 0) {
        return service::json(200, {{"account", true}});
    }
    const std::string token = service::randomHex(24);
    signupTokens_[token] = email;
    return service::json(200, {{"account", false}, {"signup", token}});
}

ServiceAnswer TestCloudBackend::signupPassword(const ServiceRequest& request) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "signup") || !service::isText(*body, "password") ||
        !body->contains("device") || !validDevice((*body)["device"]) ||
        !body->contains("marketingConsent") || !(*body)["marketingConsent"].is_boolean()) {
        return service::error(400, "bad_request");
    }
    const auto found = signupTokens_.find((*body)["signup"]);
    if (found == signupTokens_.end()) {
        return service::error(400, "signup_invalid");
    }
    const std::string email = found->second;
    // Asked again although signupVerify did so, because the account may have been created between
    // the two requests.
    if (accounts_.count(email) != 0) {
        return service::error(409, "account_exists");
    }
    if (!passwordAllowed((*body)["password"])) {
        return service::error(400, "password_invalid");
    }
    // The token is dropped only once the password has passed, so a client refused with
    // password_invalid can try again with the same token.
    signupTokens_.erase(found);
    addAccount(email, (*body)["password"], signupLangs_[email]);
    // Looked up anew because addAccount moves its local object into the map; changes must reach
    // the stored one.
    Account& account = existing(email);
    account.marketingConsent = (*body)["marketingConsent"];
    const std::string token = registerDevice(account, (*body)["device"]);
    return service::json(200, session(account, token, (*body)["device"]["id"]));
}

ServiceAnswer TestCloudBackend::account(const Caller& caller) {
    nlohmann::json body = {{"email", caller.account->email}, {"lang", caller.account->lang}};
    if (caller.account->deletionScheduledAt) {
        body["deletionScheduledAt"] = *caller.account->deletionScheduledAt;
    }
    return service::json(200, body);
}

// Only records the date: the account and its tokens keep working, and a repeated request moves the
// date. A wrong password is 403, which keeps it apart from the 401 of a bad token.
ServiceAnswer TestCloudBackend::deleteAccount(const ServiceRequest& request, const Caller& caller) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "password")) {
        return service::error(400, "bad_request");
    }
    if (!passwordMatches(*caller.account, (*body)["password"])) {
        return service::error(403, "password_invalid");
    }
    // A day counts as 24 hours here, so a delay of 30 would mean 720 hours from now.
    const auto effective = now() + std::chrono::hours(24 * limits_.accountDeletionDelayDays);
    const std::string effectiveAt = format(effective, "%Y-%m-%dT%H:%M:%SZ");
    caller.account->deletionScheduledAt = effectiveAt;
    return service::json(200, {{"status", "scheduled"}, {"effectiveAt", effectiveAt}});
}

ServiceAnswer TestCloudBackend::devices(const Caller& caller) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, device] : caller.account->devices) {
        if (device.removed) {
            continue;
        }
        nlohmann::json row = {{"id", id},
                              {"name", device.name},
                              {"platform", device.platform},
                              {"createdAt", device.createdAt},
                              {"current", id == caller.device->id}};
        if (device.lastSyncAt) {
            row["lastSyncAt"] = *device.lastSyncAt;
        }
        list.push_back(row);
    }
    return service::json(200, {{"devices", list}});
}

// Sets a flag instead of erasing, so caller can still resolve the device's tokens. A second
// removal gets 404. A device may remove itself: this request still succeeds and its next one is
// refused.
ServiceAnswer TestCloudBackend::removeDevice(const Caller& caller, const std::string& deviceId) {
    const auto found = caller.account->devices.find(deviceId);
    if (found == caller.account->devices.end() || found->second.removed) {
        return service::error(404, "device_not_found");
    }
    found->second.removed = true;
    return service::noContent();
}

void TestCloudBackend::removeDevice(const std::string& email, const std::string& deviceId) {
    // An unknown device id throws std::out_of_range; removing a device twice is accepted.
    existing(email).devices.at(deviceId).removed = true;
}

ServiceAnswer TestCloudBackend::presence(const ServiceRequest& request) {
    const auto body = service::jsonObject(request.body);
    if (!body || !service::isText(*body, "counter") || !service::isText(*body, "platform") ||
        !service::isText(*body, "version") || !body->contains("fresh") ||
        !(*body)["fresh"].is_boolean()) {
        return service::error(400, "bad_request");
    }
    // Stores the whole parsed object, extra fields included. Serializing it again drops the
    // client's spacing and sorts the keys by name.
    presence_.push_back(body->dump());
    return service::noContent();
}

} // namespace norvalle::testing
