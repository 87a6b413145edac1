/*
 * Loads the book's state on the database's queue and folds in what earlier runs left outside it.
 * `startLoad` first moves a legacy device file to the current identifier, then queues
 * `loadOnQueue`, which reads the book, merges kept changes, imports the legacy file into a new,
 * empty book, and takes in rescue files. The folder, identifier and rescue places are shared with
 * that queued work, so the store must stay in place until it ends. Source files are removed or
 * renamed according to how their reading and storing went.
 */
#include "app/storage/StateStore.hpp"

#include "app/storage/FileMove.hpp"
#include "app/storage/KeptChanges.hpp"
#include "app/storage/RescueFile.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/journal/BookLine.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/DeviceFile.hpp"
#include "core/records/DeviceFileCodec.hpp"

#include <chrono>

namespace norvalle {
namespace {

// The current time as 2025-03-14T09-26-53.120Z: ISO-8601 in UTC with milliseconds,
// every ":" replaced by "-" so that it fits in a file name.
std::string fileStamp() {
    auto now = std::chrono::system_clock::now();
    // The remainder is the part below one second: 1741944413120 ms leaves 120, and `seconds`
    // supplies the rest.
    auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    auto seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    // `tm_year` counts from 1900 and `tm_mon` from 0, so March 2025 arrives as 125 and 2.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d-%02d-%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milliseconds));
    return text;
}

} // namespace

StateStore::StateStore(UserDefaults& defaults, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& machineId)
    : StateStore(defaults, dataFolder, DeviceIdentity::resolve(defaults, machineId)) {}

StateStore::StateStore(UserDefaults& defaults, const std::filesystem::path& dataFolder,
                       DeviceIdentity::Resolved identity)
    : deviceId(identity.deviceId), replacedDeviceId(identity.replacedDeviceId),
      database(bookPath(dataFolder)), clockOffset(defaults.number("clockOffset").value_or(0)),
      dataFolder_(dataFolder), rescuePlaces_(RescueFile::standardPlaces(dataFolder)) {}

StateStore::~StateStore() {
    // A load started on the book's queue reads this store's folder, rescue places and
    // identity, which go before the book and its queue: the work queued so far ends while
    // they are whole. A start that gives up while the book is read (a broken resource)
    // ends the store in the middle of its load.
    database.sync([](BookDatabase&) {});
}

std::filesystem::path StateStore::bookPath(const std::filesystem::path& dataFolder) {
    return dataFolder / "book.sqlite";
}

// The size of the main database file alone, without a journal or log beside it; 0 also when the
// file is absent or its size cannot be read.
std::uintmax_t StateStore::bookBytes() const {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(bookPath(dataFolder_), error);
    return error ? 0 : bytes;
}

std::filesystem::path StateStore::deviceFilePath(const std::filesystem::path& dataFolder,
                                                 const std::string& id) {
    return dataFolder / "devices" / (id + ".json");
}

void StateStore::moveDeviceFileToIdentifier() {
    // The legacy file follows the identifier before the book opens, so that an
    // import reads it under the new name; a file already there is not replaced.
    if (replacedDeviceId && !hasMovedDeviceFile_)
        moveWithoutReplacing(deviceFilePath(dataFolder_, *replacedDeviceId),
                             deviceFilePath(dataFolder_, deviceId));
    // Set even when there was nothing to move, so later loads skip the step.
    hasMovedDeviceFile_ = true;
}

std::optional<GlobalState> StateStore::load(bool leavesKeptChanges) {
    // Blocks until the queued load is done; an exception stored in the future is thrown again
    // here.
    return startLoad(leavesKeptChanges).get();
}

std::future<std::optional<GlobalState>> StateStore::startLoad(bool leavesKeptChanges) {
    moveDeviceFileToIdentifier();
    // The work holds this store's address, not a copy, and runs after the device file has its new
    // name.
    return database.perform(
        [this, leavesKeptChanges](BookDatabase&) { return loadOnQueue(leavesKeptChanges); });
}

void StateStore::bringBackKeptChanges(GlobalState& state) {
    std::vector<std::filesystem::path> merged;
    std::size_t lines = 0;
    for (const auto& file : KeptChanges::filesIn(dataFolder_)) {
        // A file that does not read stays as it is, named on standard error.
        auto kept = KeptChanges::read(file);
        if (!kept)
            continue;
        try {
            auto keptState = stateFromLines({kept->begin(), kept->end()});
            // Each file merges into the result of the ones before it, so the state gathers them
            // all before a single store.
            state = Merge::merge(keptState, std::move(state));
        } catch (const std::exception& failure) {
            Diagnostics::report("StateStore", file.filename().string() +
                                                  " is not brought back: " + failure.what());
            continue;
        }
        lines += kept->size();
        merged.push_back(file);
    }
    if (merged.empty())
        return;
    // The files go only once the book holds what they kept.
    if (!database.sync([&](BookDatabase& book) { return book.storeBook(state); }))
        return;
    // A file that cannot be removed is reported but still counts as brought back.
    for (const auto& file : merged) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error)
            Diagnostics::report("StateStore",
                                file.filename().string() +
                                    " stays after it was brought back: " + error.message());
    }
    Diagnostics::report("StateStore",
                        std::to_string(lines) + " lines kept aside by an earlier run brought back");
    // Counts the lines of all merged files, not those that changed the state, and names just the
    // first file.
    broughtBack_ = BroughtBack{lines, merged.front()};
}

// Runs as work of the book's queue, and its `database.sync` calls are made from inside that work.
// Kept changes come before the import test: if they fill a new book, the state is no longer empty
// and the legacy file is neither imported nor removed.
std::optional<GlobalState> StateStore::loadOnQueue(bool leavesKeptChanges) {
    auto state = database.sync([](BookDatabase& book) { return book.loadBook(); });
    // With the book closed, the kept files wait for a later load, as there is nowhere to store
    // their lines.
    if (!leavesKeptChanges && database.sync([](BookDatabase& book) { return book.isOpen(); }))
        bringBackKeptChanges(state);
    bool isNew = database.sync([](BookDatabase& book) { return book.isNew(); });
    if (isNew && state.isEmpty()) {
        if (auto imported = readDeviceFile()) {
            database.sync([&](BookDatabase& book) { book.storeBook(*imported); });
            return imported;
        }
    } else if (!isNew && !state.isEmpty()) {
        std::error_code ignored;
        std::filesystem::remove(deviceFilePath(dataFolder_, deviceId), ignored);
    }
    learnDevices();
    bringInRescued(state);
    // Tested after the rescue files are in, so changes found only there still count as a state.
    if (state.isEmpty())
        return std::nullopt;
    return state;
}

void StateStore::setRescuePlaces(std::vector<std::filesystem::path> places) {
    rescuePlaces_ = std::move(places);
    learnDevices();
}

// Takes the devices as given instead of asking the file system; `places` and `devices` must
// describe the same folders.
void StateStore::setRescuePlaces(std::vector<std::filesystem::path> places,
                                 RescueFile::Devices devices,
                                 std::optional<dev_t> dataFolderDevice) {
    rescuePlaces_ = std::move(places);
    rescueDevices_ = std::move(devices);
    dataFolderDevice_ = dataFolderDevice;
}

void StateStore::learnDevices() {
    // One folder is asked about, so the first entry is its device.
    dataFolderDevice_ = RescueFile::devicesOf({dataFolder_}).front();
    rescueDevices_ = RescueFile::devicesOf(rescuePlaces_);
}

std::vector<std::filesystem::path> StateStore::rescuePlacesOffTheBooksDisk() const {
    return RescueFile::placesOff(rescuePlaces_, rescueDevices_, dataFolderDevice_);
}

void StateStore::bringInRescued(GlobalState& state) {
    const auto found = RescueFile::find(rescuePlaces_, bookPath(dataFolder_));
    if (found.empty())
        return;
    RescuedChanges all;
    std::vector<std::filesystem::path> files;
    for (const auto& rescued : found) {
        all.add(rescued.changes);
        files.push_back(rescued.file);
    }
    // All rescue files are gathered first and go to the book in one call, along with their paths
    // and the state to update.
    const BookDatabase::BroughtIn brought =
        database.sync([&](BookDatabase& book) { return book.bringIn(all, state, files); });
    const std::string from =
        ", from " + std::to_string(files.size()) + " rescue file" + (files.size() == 1 ? "" : "s");
    // The lines that changed nothing: 5 gathered with 3 changed leaves 2 reported as held already.
    // Both counts are unsigned, so `changed` must not exceed the lines gathered.
    const std::size_t held = all.lines.size() - brought.changed;
    const std::string already = held == 0 ? ""
                                          : "; " + std::to_string(held) +
                                                " more the book held already are left as they were";
    Diagnostics::report(
        "StateStore",
        std::to_string(brought.changed) + " changes kept when the last run ended " +
            (brought.held ? "are now in the book" : "are taken, not written to the book yet") +
            from + already);
    broughtIn_ = BroughtIn{brought.changed, brought.held};
}

std::size_t StateStore::unreadLineCount() {
    // Goes through the queue, so a call made during a load waits for that load.
    return database.sync([](BookDatabase& book) { return book.unreadRecordCount(); });
}

std::optional<GlobalState> StateStore::readDeviceFile() {
    auto path = deviceFilePath(dataFolder_, deviceId);
    // The legacy file holds a whole state, as a device file does once decoded.
    auto whole = WholeFile::read(path, DeviceFileCodec::maximumInflatedSize);
    if (whole.outcome == WholeFile::Outcome::absent)
        return std::nullopt;
    if (whole.outcome != WholeFile::Outcome::read) {
        // Left where it is: it may be the user's data in a shape read no further here.
        Diagnostics::report("StateStore", "the legacy device file " + path.filename().string() +
                                              " is not read: " + whole.problem);
        return std::nullopt;
    }
    try {
        // A file that does not parse or decode, has another format name or a version above 1 falls
        // through to the move below.
        auto file = JSONValue::parse(whole.bytes).decoded<DeviceFile>();
        if (file.format == DeviceFile::formatName && file.version <= 1)
            return std::move(file.state);
    } catch (const std::exception&) {
    }
    // Renamed rather than deleted, so its content is kept while the next load finds no file under
    // the usual name. The stamp keeps names apart, as in
    // ".unreadable-2025-03-14T09-26-53.120Z.json" after the identifier.
    auto aside = path.parent_path() / (deviceId + ".unreadable-" + fileStamp() + ".json");
    moveWithoutReplacing(path, aside);
    return std::nullopt;
}

} // namespace norvalle
