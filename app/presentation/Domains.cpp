#include "app/presentation/Domains.hpp"

#include "app/presentation/BrokenResource.hpp"

#include <QUrl>
#include <QUrlQuery>

namespace norvalle {
namespace {

// "https://" and the host make an address of that host and port alone.
bool isBareHost(const std::string& host) {
    const QString text = QString::fromStdString(host);
    const QUrl url(QStringLiteral("https://") + text, QUrl::StrictMode);
    // The last comparison catches what the parser drops or rewrites without an error:
    // "example.org:" loses its colon and no longer matches. Case is ignored because QUrl
    // lower-cases the host.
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
    // Braced initialisers run left to right, so with several bad hosts the error names the first
    // in the order www, account, api.
    Domains domains{
        {host(reader, hosts, "www"), host(reader, hosts, "account"), host(reader, hosts, "api")},
        {}};
    const JSONValue& platforms = reader.member(reader.root(), "platforms", {});
    if (!platforms.isArray()) {
        reader.fail("platforms", "not a list");
    }
    for (std::size_t index = 0; index < platforms.size(); ++index) {
        const JSONValue& entry = platforms.asArray()[index];
        // Names the entry in errors, counted from 0: "platforms[2]" is the third.
        const std::string at = "platforms[" + std::to_string(index) + "]";
        Platform platform{reader.text(entry, "id", at), std::nullopt};
        // An absent key and an explicit null both leave the terms empty; any other value has to
        // read as text.
        if (const JSONValue* terms = entry.find("terms"); terms != nullptr && !terms->isNull()) {
            platform.terms = reader.text(entry, "terms", at);
        }
        domains.platforms.push_back(std::move(platform));
    }
    return domains;
}

std::string Domains::serverName() const {
    const QUrl url(QStringLiteral("https://") + QString::fromStdString(hosts.api));
    std::string name = url.host(QUrl::FullyEncoded).toStdString();
    // QUrl gives -1 when no port is written, so "API.example.org:8443" becomes
    // "api.example.org:8443" and a host without a port gets no colon.
    if (url.port() >= 0) {
        name += ":" + std::to_string(url.port());
    }
    return name;
}

std::optional<std::string>
Domains::accountURL(const std::string& path,
                    const std::map<std::string, std::string>& query) const {
    QUrl url(QStringLiteral("https://") + QString::fromStdString(hosts.account) +
             QStringLiteral("/"));
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    // The slash is added here, so the path comes without one: "login" gives "/login", "/login"
    // would give "//login". setPath takes decoded text by default, so a "?" in the path is
    // percent-encoded and cannot start a query.
    url.setPath(QStringLiteral("/") + QString::fromStdString(path));
    if (!query.empty()) {
        // The map holds its entries in name order.
        QUrlQuery items;
        for (const auto& [name, value] : query) {
            items.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
        }
        url.setQuery(items);
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

} // namespace norvalle
