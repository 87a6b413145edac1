#include "app/presentation/Domains.hpp"

#include "app/presentation/BrokenResource.hpp"

#include <QUrl>

namespace norvalle {
namespace {

// "https://" and the host make an address of that host and port alone.
bool isBareHost(const std::string& host) {
    const QString text = QString::fromStdString(host);
    const QUrl url(QStringLiteral("https://") + text, QUrl::StrictMode);
    return !host.empty() && url.isValid() && url.scheme() == QStringLiteral("https") &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && url.path().isEmpty() &&
           !url.hasQuery() && !url.hasFragment() &&
           url.authority(QUrl::FullyEncoded).compare(text, Qt::CaseInsensitive) == 0;
}

std::string host(const ResourceReader& reader, const JSONValue& hosts, const char* key) {
    std::string value = reader.text(hosts, key, "hosts");
    if (!isBareHost(value)) {
        reader.fail(std::string("hosts.") + key, "\"" + value + "\" is not a bare host name");
    }
    return value;
}

} // namespace

Domains Domains::load(const std::filesystem::path& file) {
    const ResourceReader reader(file);
    const JSONValue& hosts = reader.member(reader.root(), "hosts", {});
    Domains domains{
        {host(reader, hosts, "www"), host(reader, hosts, "account"), host(reader, hosts, "api")},
        {}};
    const JSONValue& platforms = reader.member(reader.root(), "platforms", {});
    if (!platforms.isArray()) {
        reader.fail("platforms", "not a list");
    }
    for (std::size_t index = 0; index < platforms.size(); ++index) {
        const JSONValue& entry = platforms.asArray()[index];
        const std::string at = "platforms[" + std::to_string(index) + "]";
        Platform platform{reader.text(entry, "id", at), std::nullopt};
        if (const JSONValue* terms = entry.find("terms"); terms != nullptr && !terms->isNull()) {
            platform.terms = reader.text(entry, "terms", at);
        }
        domains.platforms.push_back(std::move(platform));
    }
    return domains;
}

} // namespace norvalle
