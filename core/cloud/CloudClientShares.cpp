#include "core/cloud/CloudClient.hpp"

namespace norvalle {

namespace {

struct SharedLinkList {
    std::vector<SharedLink> shares;
};

SharedLinkList fromJSON(const JSONValue& json, std::type_identity<SharedLinkList>) {
    return SharedLinkList{requiredMember<std::vector<SharedLink>>(json, "shares")};
}

} // namespace

std::vector<SharedLink> CloudClient::shares() const {
    return readAnswer<SharedLinkList>(
               send(CloudRequest{"GET", "shares", {}, {}, {}, {}, true, {200}}))
        .shares;
}

SharedLink CloudClient::createShare(const std::string& thingId,
                                    const std::string& recipient) const {
    JSONValue body = JSONValue::object();
    setMember(body, "thingId", thingId);
    setMember(body, "recipient", recipient);
    return readAnswer<SharedLink>(
        send(CloudRequest{"POST", "shares", {}, body, {}, {}, true, {201}}));
}

void CloudClient::deleteShare(const std::string& id, std::int64_t after) const {
    send(CloudRequest{
        "DELETE", "shares/" + id, {{"after", std::to_string(after)}}, {}, {}, {}, true, {204}});
}

} // namespace norvalle
