// The user defaults in a JSON file, written atomically, with launch arguments over it.
#include "app/storage/JSONFileDefaults.hpp"

#include "core/base/Diagnostics.hpp"

#include <QSaveFile>
#include <QStandardPaths>
#include <fstream>
#include <iterator>

namespace norvalle {
namespace {

constexpr std::string_view component = "UserDefaults";

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

JSONFileDefaults::JSONFileDefaults(std::filesystem::path file,
                                   std::map<std::string, std::string> launchArguments)
    : file_(std::move(file)), launchArguments_(std::move(launchArguments)) {
    read();
}

std::filesystem::path JSONFileDefaults::standardFile() {
    auto base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(base.toStdString()) / "Norvalle" / "defaults.json";
}

void JSONFileDefaults::read() {
    std::error_code error;
    auto size = std::filesystem::file_size(file_, error);
    if (error) {
        if (std::filesystem::exists(file_, error))
            Diagnostics::report(component, file_.string() + " cannot be read; the built-in "
                                                            "defaults are used");
        return;
    }
    if (size > maximumFileSize) {
        Diagnostics::report(component, file_.string() + " is too large to read; the built-in "
                                                        "defaults are used");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        Diagnostics::report(component,
                            file_.string() + " cannot be read; the built-in defaults are used");
        return;
    }
    try {
        JSONValue parsed = JSONValue::parse(text);
        if (!parsed.isObject())
            throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch, "not a JSON object");
        stored_ = std::move(parsed);
    } catch (const JSONDecodingError& failure) {
        Diagnostics::report(component, file_.string() + " does not read (" + failure.what() +
                                           "); the built-in defaults are used");
    }
}

void JSONFileDefaults::write() const {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
        Diagnostics::report(component, "cannot make the folder of " + file_.string() + " (" +
                                           error.message() + ")");
        return;
    }
    QSaveFile out(qtPath(file_));
    bool written = out.open(QIODevice::WriteOnly) &&
                   out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                   out.write(QByteArray::fromStdString(stored_.jsonText())) >= 0 && out.commit();
    if (!written)
        Diagnostics::report(component, "cannot write " + file_.string() + " (" +
                                           out.errorString().toStdString() + ")");
}

std::optional<JSONValue> JSONFileDefaults::value(const std::string& key) const {
    if (auto argument = launchArguments_.find(key); argument != launchArguments_.end())
        return JSONValue(argument->second);
    if (const JSONValue* member = stored_.find(key))
        return *member;
    return std::nullopt;
}

void JSONFileDefaults::setValue(const std::string& key, JSONValue value) {
    stored_.set(key, std::move(value));
    write();
}

void JSONFileDefaults::remove(const std::string& key) {
    if (stored_.erase(key))
        write();
}

} // namespace norvalle
