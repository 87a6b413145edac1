/*
 * Turns a CloudRequest into one HTTP exchange and sorts the outcome: an accepted status returns
 * the response, while a transport failure or another status throws a CloudError. Headers are laid
 * down in rising priority: content type, the request's own, then authorization.
 */
#include "core/cloud/CloudClient.hpp"

#include "core/cloud/HeaderNumber.hpp"
#include "core/cloud/HttpDate.hpp"

namespace norvalle {

namespace {

void setHeader(HttpHeaders& headers, const std::string& name, const std::string& value) {
    // Removes every entry of that name first, so the later value wins and the name occurs once.
    std::erase_if(headers, [&](const auto& header) { return sameHeaderName(header.first, name); });
    headers.emplace_back(name, value);
}

// The service's own code from an error body {"error": {"code": text}}, else "unexpected".
std::string refusalCode(const std::string& body) {
    // An error body that is empty or not JSON still gives a code, so the caller keeps the HTTP
    // status.
    try {
        const JSONValue json = JSONValue::parse(body);
        return requiredMember<std::string>(requiredMember<JSONValue>(json, "error"), "code");
    } catch (const JSONDecodingError&) {
        return CloudError::unexpectedCode;
    }
}

} // namespace

CloudClient::CloudClient(std::string baseURL, std::optional<std::string> token,
                         std::optional<std::string> region, std::shared_ptr<HttpTransport> session)
    : baseURL_(std::move(baseURL)), token_(std::move(token)), region_(std::move(region)),
      session_(std::move(session)) {}

HttpResponse CloudClient::send(const CloudRequest& request) const {
    HttpRequest http{request.method, cloudURL(baseURL_, request.path, request.query), {}, {}};
    if (request.body) {
        http.body = request.body->jsonText();
        setHeader(http.headers, "Content-Type", "application/json");
    } else if (request.data) {
        http.body = *request.data;
    }
    for (const auto& [name, value] : request.headers) {
        setHeader(http.headers, name, value);
    }
    // Set last, so a request header cannot displace the token. Without a token the request still
    // goes out, just without this header.
    if (request.authorized && token_) {
        setHeader(http.headers, "Authorization", "Bearer " + *token_);
    }

    HttpResponse response;
    try {
        response = session_->perform(http);
    } catch (const HttpTransportFailure&) {
        throw CloudError::network();
    }
    // The set is empty by default, so each request must name its success statuses; even 200 throws
    // when it is not listed.
    if (request.accepted.count(response.status) != 0) {
        return response;
    }
    throw CloudError(refusalCode(response.body), response.status,
                     retryAfterSeconds(response.header("Retry-After")));
}

// Gives an empty list without a region, so the result can serve as a request's headers either way.
HttpHeaders CloudClient::regionHeader() const {
    return region_ ? HttpHeaders{{"Device-Region", *region_}} : HttpHeaders{};
}

std::optional<std::chrono::system_clock::time_point> serverDate(const HttpResponse& response) {
    const auto header = response.header("Date");
    // A missing header and a date that does not parse look the same to the caller.
    return header ? parseHttpDate(*header) : std::nullopt;
}

} // namespace norvalle
