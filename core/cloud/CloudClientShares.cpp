#include "core/cloud/CloudClient.hpp"

namespace norvalle {

std::vector<SharedLink> CloudClient::shares() const {
    return readAnswerMember<std::vector<SharedLink>>(
        send(CloudRequest{"GET", "shares", {}, {}, {}, {}, true, {200}}), "shares");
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
