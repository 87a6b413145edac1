#include "core/cloud/CloudClient.hpp"

namespace norvalle {

namespace {

const char* octetStream = "application/octet-stream";

} // namespace

FileListing CloudClient::listFiles() const {
    const HttpResponse response =
        send(CloudRequest{"GET", "files", {}, {}, {}, regionHeader(), true, {200}});
    return FileListing{readAnswerMember<std::vector<FileEntry>>(response, "files"),
                       serverDate(response)};
}

std::pair<std::string, std::string> CloudClient::readFile(const std::string& name) const {
    HttpResponse response = send(CloudRequest{"GET", "files/" + name, {}, {}, {}, {}, true, {200}});
    return {std::move(response.body), response.header("ETag").value_or("")};
}

// Without a tag the write may only create the file.
FileEntry CloudClient::writeFile(const std::string& name, const std::string& data,
                                 const std::optional<std::string>& ifMatch) const {
    HttpHeaders headers{{"Content-Type", octetStream}};
    if (ifMatch) {
        headers.emplace_back("If-Match", *ifMatch);
    } else {
        headers.emplace_back("If-None-Match", "*");
    }
    return readAnswer<FileEntry>(
        send(CloudRequest{"PUT", "files/" + name, {}, {}, data, headers, true, {200}}));
}

void CloudClient::deleteFile(const std::string& name, const std::string& ifMatch) const {
    send(CloudRequest{"DELETE", "files/" + name, {}, {}, {}, {{"If-Match", ifMatch}}, true, {204}});
}

std::vector<VersionEntry> CloudClient::versions(const CalendarDate& date) const {
    return readAnswerMember<std::vector<VersionEntry>>(
        send(CloudRequest{
            "GET", "versions", {{"date", date.description()}}, {}, {}, {}, true, {200}}),
        "files");
}

std::string CloudClient::readVersion(const std::string& deviceId, const std::string& file) const {
    return send(CloudRequest{
                    "GET", "versions/" + deviceId + "/" + file, {}, {}, {}, {}, true, {200}})
        .body;
}

} // namespace norvalle
