#pragma once

#include "core/cloud/CloudClient.hpp"
#include "core/cloud/FileStorage.hpp"

namespace norvalle {

// The file storage of the account, through the cloud client. Failures pass unchanged.
class CloudFiles : public FileStorage {
public:
    explicit CloudFiles(CloudClient client) : client_(std::move(client)) {}

    const CloudClient& client() const { return client_; }

    FileListing list() override { return client_.listFiles(); }
    std::pair<std::string, std::string> read(const std::string& name) override {
        return client_.readFile(name);
    }
    FileEntry write(const std::string& name, const std::string& data,
                    const std::optional<std::string>& ifMatch) override {
        return client_.writeFile(name, data, ifMatch);
    }
    void remove(const std::string& name, const std::string& ifMatch) override {
        client_.deleteFile(name, ifMatch);
    }

private:
    CloudClient client_;
};

} // namespace norvalle
