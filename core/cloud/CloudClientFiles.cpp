#include "core/cloud/CloudClient.hpp"

namespace norvalle {

namespace {

struct FileList {
    std::vector<FileEntry> files;
};

FileList fromJSON(const JSONValue& json, std::type_identity<FileList>) {
    return FileList{requiredMember<std::vector<FileEntry>>(json, "files")};
}

struct VersionList {
    std::vector<VersionEntry> files;
};

VersionList fromJSON(const JSONValue& json, std::type_identity<VersionList>) {
    return VersionList{requiredMember<std::vector<VersionEntry>>(json, "files")};
}

const char* octetStream = "application/octet-stream";

} // namespace

FileListing CloudClient::listFiles() const {
    const HttpResponse response =
        send(CloudRequest{"GET", "files", {}, {}, {}, regionHeader(), true, {200}});
    return FileListing{readAnswer<FileList>(response).files, serverDate(response)};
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
    return readAnswer<VersionList>(
               send(CloudRequest{
                   "GET", "versions", {{"date", date.description()}}, {}, {}, {}, true, {200}}))
        .files;
}

std::string CloudClient::readVersion(const std::string& deviceId, const std::string& file) const {
    return send(CloudRequest{
                    "GET", "versions/" + deviceId + "/" + file, {}, {}, {}, {}, true, {200}})
        .body;
}

} // namespace norvalle
