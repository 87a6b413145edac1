// A kept file is one JSON object, {"lines": {"<tbl>/<id>": "<book text>", ...}}, named
// "book.kept-<UTC stamp>.json" beside the book, so that its name orders it in time.
#include "app/storage/KeptChanges.hpp"

#include "app/storage/BookDatabaseReport.hpp"
#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/UtcFileStamp.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/json/JSONValue.hpp"

#include <algorithm>
#include <chrono>

namespace norvalle {
namespace {

constexpr std::string_view prefix = "book.kept-";
constexpr std::string_view suffix = ".json";
// A kept file holds a run's changes; none is near this size.
constexpr std::uintmax_t largestKeptFile = 512ull << 20;

std::string textOf(const KeptChanges::Lines& lines) {
    JSONValue kept = JSONValue::object();
    for (const auto& [key, text] : lines)
        kept.set(key, JSONValue(text));
    JSONValue whole = JSONValue::object();
    whole.set("lines", std::move(kept));
    return whole.jsonText();
}

// A name not yet taken in `folder`.
std::filesystem::path newFileIn(const std::filesystem::path& folder) {
    const auto stem = std::string(prefix) + utcFileStamp(std::chrono::system_clock::now());
    for (int attempt = 1;; ++attempt) {
        auto path = folder / (stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) +
                              std::string(suffix));
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
            return path;
    }
}

} // namespace

KeptChanges::KeptChanges(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool KeptChanges::keep(const Lines& lines) {
    Lines kept = lines_;
    for (const auto& [key, text] : lines)
        kept.insert_or_assign(key, text);
    if (file_ && kept == lines_)
        return true;
    const auto path = file_ ? *file_ : newFileIn(dataFolder_);
    if (auto failure = CheckedFileWrite::write(path, textOf(kept), {.userOnly = true})) {
        reportBookDatabase("changes not kept aside in " + path.filename().string() + ", " +
                           failure->problem);
        return false;
    }
    if (!file_)
        reportBookDatabase("changes kept aside in " + path.filename().string());
    lines_ = std::move(kept);
    file_ = path;
    return true;
}

void KeptChanges::close() {
    lines_.clear();
    file_.reset();
}

std::vector<std::filesystem::path> KeptChanges::filesIn(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dataFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto name = entry->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix))
            files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<KeptChanges::Lines> KeptChanges::read(const std::filesystem::path& file) {
    const auto whole = WholeFile::read(file, largestKeptFile);
    if (whole.outcome != WholeFile::Outcome::read) {
        reportBookDatabase(file.filename().string() + " does not read, " + whole.problem);
        return std::nullopt;
    }
    try {
        const auto value = JSONValue::parse(whole.bytes);
        const JSONValue* kept = value.isObject() ? value.find("lines") : nullptr;
        if (!kept || !kept->isObject())
            throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch, "no lines");
        Lines lines;
        for (const auto& [key, text] : kept->asObject())
            if (text.isString())
                lines.emplace(key, text.asString());
        return lines;
    } catch (const JSONDecodingError& error) {
        reportBookDatabase(file.filename().string() + " is no kept file, " + error.what());
        return std::nullopt;
    }
}

} // namespace norvalle
