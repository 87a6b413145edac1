// The user defaults in a JSON file, written atomically, with launch arguments over it.
#include "app/storage/JSONFileDefaults.hpp"

#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/KeptAsideFile.hpp"
#include "app/storage/LeftoverTemporaryFiles.hpp"
#include "app/storage/LenientJSONText.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace norvalle {
namespace {

constexpr std::string_view component = "UserDefaults";
// Ends without a full stop because holdForTheRun appends " and changes are kept for this run only"
// to it.
constexpr const char* builtInDefaults = "the built-in defaults are used";

// A symbolic link whose target does not exist. Writing the file through it would make
// that target, wherever it points.
bool isLinkToNothing(const std::filesystem::path& path) {
    struct stat info {};
    // lstat describes the link itself and stat follows it; errno is read right after stat, so it
    // can only be stat's. A link that fails otherwise, in a loop (ELOOP) or behind a closed folder
    // (EACCES), does not count as one to nothing.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
           ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The JSON object the text spells; none, with `failure` saying why, for anything else.
std::optional<JSONValue> parsedObject(const std::string& text, std::string& failure) {
    try {
        JSONValue parsed = JSONValue::parse(text);
        // Valid JSON such as `[1]` or `3` is refused as well: values are stored and found by key,
        // which needs an object.
        if (parsed.isObject())
            return parsed;
        failure = "not a JSON object";
    } catch (const JSONDecodingError& error) {
        failure = error.what();
    }
    return std::nullopt;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Quotes, backslashes and white space are left out, so a scan stops at the closing quote and no
// accepted value holds an escape to decode.
bool isPlainTextCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '.' || c == '_' || c == '-';
}

// Gives text.size() when nothing but white space is left, so a caller compares with the size
// before it indexes.
std::size_t afterSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The value when `text` reads `: "value"` from `at`, white space allowed around the
// colon, with a value of 1 to 200 letters, digits and ":._-".
std::optional<std::string> plainTextValueAt(std::string_view text, std::size_t at) {
    constexpr std::size_t longest = 200;
    // For `"deviceId" : "ab-1"` the caller passes 10, just past the quoted key; the colon is found
    // at 11, the opening quote at 13, the value runs from 14 to 18, and "ab-1" is returned.
    at = afterSpaces(text, at);
    if (at == text.size() || text[at] != ':')
        return std::nullopt;
    at = afterSpaces(text, at + 1);
    if (at == text.size() || text[at] != '"')
        return std::nullopt;
    const auto start = at + 1;
    auto end = start;
    // `<=` lets the scan take one character more than the longest value: 200 characters stop at
    // their quote and pass, while a longer run stops at 201 and is refused below.
    while (end < text.size() && end - start <= longest && isPlainTextCharacter(text[end]))
        ++end;
    const auto length = end - start;
    // A value cut off by the end of the text has no closing quote and is refused, so a truncated
    // identifier is never taken for a whole one.
    if (end == text.size() || text[end] != '"' || length == 0 || length > longest)
        return std::nullopt;
    return std::string(text.substr(start, length));
}

// The value of the first member `"key": "value"` in `text` that plainTextValueAt reads.
// A forward scan that never recurses, however long the white space of a damaged file
// runs (a regular expression's matcher recursed once a character and overflowed the
// stack).
std::optional<std::string> plainTextMember(std::string_view text, std::string_view key) {
    // With both quotes in the search, a longer key that merely contains this one does not match.
    // The same text standing as a value has no colon after it, so the search goes on from the next
    // character.
    const std::string quotedKey = "\"" + std::string(key) + "\"";
    for (auto at = text.find(quotedKey); at != std::string_view::npos;
         at = text.find(quotedKey, at + 1))
        if (auto value = plainTextValueAt(text, at + quotedKey.size()))
            return value;
    return std::nullopt;
}

// Replaces `file` by the values, atomically and user-only; what went wrong, if anything.
std::optional<std::string> writeFailure(const std::filesystem::path& file,
                                        const JSONValue& values) {
    // Looked at again before each write, since the link's target may have gone after the file was
    // read, and before any folder is made.
    if (isLinkToNothing(file))
        return file.string() + " is not written: it is a link to nothing";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return "cannot make the folder of " + file.string() + " (" + error.message() + ")";
    auto failure = CheckedFileWrite::write(file, values.jsonText(), {.userOnly = true});
    if (!failure)
        return std::nullopt;
    if (failure->systemErrno == 0)
        return file.string() + " is not written: " + failure->problem;
    return "cannot write " + file.string() + " (" + failure->problem + ")";
}

} // namespace

JSONFileDefaults::JSONFileDefaults(std::filesystem::path file,
                                   std::map<std::string, std::string> launchArguments,
                                   Writes writes)
    : file_(std::move(file)), launchArguments_(std::move(launchArguments)) {
    removeLeftovers();
    read();
    // The writer comes last: read() must first have filled stored_ and decided whether the file
    // may be written at all. Its callback keeps `this`, so the object has to stay at its address
    // while the writer lives.
    if (writes == Writes::inTheBackground && !heldForTheRun_)
        writer_ = std::make_unique<NewestValueWriter>(
            [this](const JSONValue& values) { return write(values); });
}

std::filesystem::path JSONFileDefaults::standardFile() {
    auto base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(base.toStdString()) / "Norvalle" / "defaults.json";
}

void JSONFileDefaults::removeLeftovers() {
    // Accepts the file's own name and the names its kept-aside copies bear, so that leftovers of
    // other files in the same folder are not claimed.
    auto own = [this](std::string_view name) {
        return name == file_.filename().string() || KeptAsideFile::isKeptName(file_, name);
    };
    const auto folder = file_.parent_path();
    if (auto removed = LeftoverTemporaryFiles::remove(folder, own))
        Diagnostics::report(component, folder.string() + " held " + std::to_string(removed) +
                                           " hidden files that interrupted writes left; they "
                                           "are removed");
}

// Fills stored_ from the file, or settles what happens to a file that does not read: it is
// recovered, moved aside, or left alone with the run held. A missing file is the ordinary first
// run: nothing is reported and later changes are written.
void JSONFileDefaults::read() {
    struct stat info {};
    // lstat, not stat: a link to nothing would otherwise look like a missing file, and the run
    // would not be held.
    if (::lstat(file_.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            readFailed_ = true;
            holdForTheRun(file_.string() + " cannot be examined (" + std::strerror(errno) + ")",
                          builtInDefaults);
        }
        return;
    }
    const bool isLink = S_ISLNK(info.st_mode);
    if (isLink && isLinkToNothing(file_)) {
        holdForTheRun(file_.string() + " is a link to nothing", builtInDefaults);
        return;
    }
    // Stops a folder, a pipe or a device before its content is read. When stat itself fails, the
    // read below finds the problem and words it.
    if (::stat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        readFailed_ = true;
        holdForTheRun(file_.string() + (isLink ? " is a link to something that is not a regular "
                                                 "file; it is left as it is"
                                               : " is not a regular file; it is left as it is"),
                      builtInDefaults);
        return;
    }
    auto whole = WholeFile::read(file_, maximumFileSize);
    // The file can vanish between the checks above and this read; that counts as never having been
    // there.
    if (whole.outcome == WholeFile::Outcome::absent)
        return;
    if (whole.outcome != WholeFile::Outcome::read) {
        readFailed_ = true;
        // A link stays in place and the run goes unsaved, whereas a plain file is moved aside,
        // which frees the path for new writes.
        if (isLink)
            holdForTheRun(file_.string() + " is a link to a file that is not read: " +
                              whole.problem + "; it is left as it is",
                          builtInDefaults);
        else
            moveAside(whole.problem);
        return;
    }
    std::string failure;
    if (auto parsed = parsedObject(whole.bytes, failure)) {
        stored_ = std::move(*parsed);
        return;
    }
    recover(whole.bytes, failure, isLink);
}

// The device's identity is what a lost file costs most (the account would see a new
// device), so its two plain texts are looked for in a file that reads no further.
void JSONFileDefaults::salvageDeviceIdentity(const std::string& text) {
    // Each key is looked for on its own, so one can be saved where the other is damaged.
    for (const char* key : {"deviceId", "deviceMachine"})
        if (auto found = plainTextMember(text, key))
            stored_.set(key, std::move(*found));
}

// Takes text that failed the strict parse. A lenient parse comes first; only if that fails too
// does readFailed_ get set and the device's texts get picked out singly. The rest decides whether
// the damaged file may be overwritten: only once its content is kept elsewhere, or when it was
// empty.
void JSONFileDefaults::recover(const std::string& text, const std::string& failure, bool isLink) {
    std::string lenientFailure;
    // lenientFailure is not reported: the messages below give the strict parse's reason, passed in
    // as `failure`.
    auto lenient = parsedObject(lenientJSONText(text), lenientFailure);
    if (lenient) {
        stored_ = std::move(*lenient);
    } else {
        readFailed_ = true;
        salvageDeviceIdentity(text);
    }
    const std::string outcome = lenient ? "the values it still holds are used" : builtInDefaults;
    // An empty file loses nothing when it is written, through a link too.
    if (text.empty()) {
        Diagnostics::report(component,
                            file_.string() + " does not read (" + failure + "); " + outcome);
        return;
    }
    if (isLink) {
        holdForTheRun(file_.string() + " is a link to a file that does not read as settings (" +
                          failure + "); it is left as it is",
                      outcome);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    // A copy leaves the original at its path until the next store replaces it. An empty path in
    // the result means that nothing was kept.
    auto kept = KeptAsideFile::keep(file_, text, now);
    // Where no copy can be written (a full disk), the file itself goes aside.
    if (kept.path.empty())
        kept = KeptAsideFile::move(file_, now);
    const auto said = file_.string() + " does not read (" + failure + ")";
    if (kept.path.empty())
        holdForTheRun(said + "; it could not be kept aside (" + kept.problem +
                          "), so it is left as it is",
                      outcome);
    else
        Diagnostics::report(component,
                            said + "; it is kept as " + kept.path.string() + "; " + outcome);
}

void JSONFileDefaults::moveAside(const std::string& problem) {
    // The bytes were not read, so there is no text to copy as recover() does; the file itself has
    // to move.
    auto kept = KeptAsideFile::move(file_, std::chrono::system_clock::now());
    const auto said = file_.string() + " is not read: " + problem;
    if (kept.path.empty())
        holdForTheRun(said + "; it could not be kept aside (" + kept.problem +
                          "), so it is left as it is",
                      builtInDefaults);
    else
        Diagnostics::report(component, said + "; it is kept as " + kept.path.string() + "; " +
                                           builtInDefaults);
}

void JSONFileDefaults::holdForTheRun(const std::string& said, const std::string& outcome) {
    // Nothing here resets this flag. It makes store() return early and, as it is set during
    // read(), keeps the constructor from making a writer; stored_ still takes changes, which
    // value() returns.
    heldForTheRun_ = true;
    Diagnostics::report(component,
                        said + "; " + outcome + " and changes are kept for this run only");
}

void JSONFileDefaults::store() {
    if (heldForTheRun_)
        return;
    if (writer_)
        writer_->hand(stored_);
    else
        write(stored_);
}

void JSONFileDefaults::flush() {
    // Without a writer, store() has already written before it returned, so nothing is pending.
    if (writer_)
        writer_->flush();
}

// Works on the values it is given, not on stored_, which may have changed since they were handed
// to the writer. onWritten_ is called after a failed write too.
bool JSONFileDefaults::write(const JSONValue& values) {
    auto failure = writeFailure(file_, values);
    if (failure)
        reportWriteFailure(std::move(*failure));
    else
        lastWriteFailure_.clear();
    if (onWritten_)
        onWritten_();
    return !failure;
}

void JSONFileDefaults::reportWriteFailure(std::string message) {
    // A disk that stays full is reported once, not at each change. A successful write clears the
    // remembered message, so the same failure after it is reported again.
    if (message == lastWriteFailure_)
        return;
    Diagnostics::report(component, message);
    lastWriteFailure_ = std::move(message);
}

std::optional<JSONValue> JSONFileDefaults::value(const std::string& key) const {
    // A launch argument hides the stored value of the same key and comes back as a JSON string,
    // even when it spells a number. A value set under that key is still stored but not returned
    // here.
    if (auto argument = launchArguments_.find(key); argument != launchArguments_.end())
        return JSONValue(argument->second);
    if (const JSONValue* member = stored_.find(key))
        return *member;
    return std::nullopt;
}

void JSONFileDefaults::setValue(const std::string& key, JSONValue value) {
    stored_.set(key, std::move(value));
    store();
}

void JSONFileDefaults::setValues(std::vector<std::pair<std::string, JSONValue>> values) {
    // All values are set before the single store, so the file is replaced once and never holds
    // half of the group.
    for (auto& [key, value] : values)
        stored_.set(key, std::move(value));
    store();
}

void JSONFileDefaults::remove(const std::string& key) {
    // Removing a key that is not stored causes no write.
    if (stored_.erase(key))
        store();
}

} // namespace norvalle
