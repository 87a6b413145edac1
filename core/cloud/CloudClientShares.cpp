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

CardReceipt CloudClient::putShareCard(const ShareCard& card) const {
    return readAnswer<CardReceipt>(send(CloudRequest{
        "PUT", "shares/cards/" + card.thingId, {}, toJSON(card), {}, {}, true, {200}}));
}

ShareNews CloudClient::shareNews(std::int64_t after) const {
    return readAnswer<ShareNews>(send(CloudRequest{
        "GET", "shares/news", {{"after", std::to_string(after)}}, {}, {}, {}, true, {200}}));
}

} // namespace norvalle
