#pragma once

#include "app/storage/BookDatabase.hpp"
#include "app/storage/DeviceIdentity.hpp"
#include "app/storage/RescueFile.hpp"
#include "app/storage/UserDefaults.hpp"

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

// The owner of local persistence and device identity: this device's identifier, the
// book, the time of the last full save and the correction from the local clock to
// the service's. Made once at start-up; it touches no file of the data folder until
// the first load, which its owner asks for under the single-instance lock.
class StateStore {
public:
    StateStore(UserDefaults& defaults, const std::filesystem::path& dataFolder,
               const std::filesystem::path& machineId = DeviceIdentity::machineIdPath);
    // Waits for the work queued on the book's queue (a load under way) before the
    // members that work reads go.
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The state in the book, opened anew; on the first start with a new, empty book the state of
    // the legacy device file, which is then written into the book. None when there
    // is no data. Fails with BookDatabase::Unavailable.
    //
    // Changes a run kept aside because the book it wrote was lost (KeptChanges) are brought
    // into the state read, as a sync merges another device's, and written into the book;
    // their files go once it holds them. `leavesKeptChanges` leaves them for a later load:
    // the book opened as it is now.
    std::optional<GlobalState> load(bool leavesKeptChanges = false);
    // The same load, run on the book's queue: the future gives the state or the failure.
    std::future<std::optional<GlobalState>> startLoad(bool leavesKeptChanges = false);
    // What the last load brought back of changes kept aside, once: how many lines, and the
    // time the first of their files was kept. None when it brought none.
    struct BroughtBack {
        std::size_t lines = 0;
        std::filesystem::path firstFile;
    };
    std::optional<BroughtBack> takeBroughtBack() { return std::exchange(broughtBack_, {}); }
    // How many records of the book the last load left unread, kept in the file as they are.
    std::size_t unreadLineCount();
    // The legacy device file's state; a file that does not decode is set aside and
    // gives none, one that is not read at all (not a regular file, too large) is
    // reported and left in place.
    std::optional<GlobalState> readDeviceFile();
    // The folder that holds the book.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // Where the changes the book cannot take at the end are kept, in the order tried, and
    // where a load looks for them (RescueFile::standardPlaces unless told otherwise).
    const std::vector<std::filesystem::path>& rescuePlaces() const { return rescuePlaces_; }
    // Learns the devices of the places and of the data folder anew (RescueFile::devicesOf).
    void setRescuePlaces(std::vector<std::filesystem::path> places);
    // The same with their devices as given, as a load on separate disks would learn them.
    void setRescuePlaces(std::vector<std::filesystem::path> places, RescueFile::Devices devices,
                         std::optional<dev_t> dataFolderDevice);
    // The rescue places that are not on the data folder's disk, as the load found the
    // devices: where the changes may go while that disk does not answer. Touches no file.
    std::vector<std::filesystem::path> rescuePlacesOffTheBooksDisk() const;
    // The book's path, as a rescue file names it.
    std::filesystem::path bookFile() const { return bookPath(dataFolder_); }
    // What the last load brought into the book from rescue files, once: how many lines,
    // and whether the book holds them (else they wait in the files for a later write).
    struct BroughtIn {
        std::size_t lines = 0;
        bool held = false;
    };
    std::optional<BroughtIn> takeBroughtIn() { return std::exchange(broughtIn_, std::nullopt); }
    // The size of the book's file; 0 when there is none or it cannot be told.
    std::uintmax_t bookBytes() const;

    const std::string deviceId;
    const std::optional<std::string> replacedDeviceId;
    BookDatabase database;
    // Set by the quit path after saving the whole state.
    std::optional<std::string> lastSavedAt;
    // Seconds to add to the local clock for the service's time; kept by the sync driver.
    double clockOffset;

private:
    StateStore(UserDefaults& defaults, const std::filesystem::path& dataFolder,
               DeviceIdentity::Resolved identity);

    static std::filesystem::path bookPath(const std::filesystem::path& dataFolder);
    static std::filesystem::path deviceFilePath(const std::filesystem::path& dataFolder,
                                                const std::string& deviceId);
    void moveDeviceFileToIdentifier();
    // The load's work, on the book's queue.
    std::optional<GlobalState> loadOnQueue(bool leavesKeptChanges);
    // Merges the kept changes of the data folder into `state` and writes it.
    void bringBackKeptChanges(GlobalState& state);
    // Brings the rescue files of this book into it and into `state`, on the book's queue.
    void bringInRescued(GlobalState& state);

    std::filesystem::path dataFolder_;
    bool hasMovedDeviceFile_ = false;
    std::optional<BroughtBack> broughtBack_;
    std::vector<std::filesystem::path> rescuePlaces_;
    // The devices of the data folder and of the rescue places, learned by a load before
    // any disk may hang, read after it.
    void learnDevices();
    std::optional<dev_t> dataFolderDevice_;
    RescueFile::Devices rescueDevices_;
    // Written on the book's queue by a load, read after it.
    std::optional<BroughtIn> broughtIn_;
};

} // namespace norvalle
