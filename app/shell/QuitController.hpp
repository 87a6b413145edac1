#pragma once

#include "app/model/WaitingCalendarWrites.hpp"
#include "app/model/state/UnwrittenNames.hpp"
#include "app/shell/DefaultsFlusher.hpp"
#include "app/storage/BookFault.hpp"
#include "app/storage/RescueWriter.hpp"
#include "app/storage/StateStore.hpp"
#include "app/storage/UserDefaults.hpp"
#include "core/records/GlobalState.hpp"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The one way the program ends, whatever asked (the menu, the window's close, a
// signal, the session's end, the relaunch): the user defaults reach their file and the
// book is handed the lines changed since its last save (the whole state where those are
// not known or the book wants it, so that an end with nothing new writes nothing), the
// save time is recorded only when the book holds every change, then the sync driver may
// push the last changes; `finished` is emitted once, when the process may end. Requests
// after the first are ignored, but for a signal or the session's end, which nobody
// answers: an open question is then answered as nobody would, and a disk that does not
// answer is waited for no longer than the signal's bound.
//
// Before any of it, the quit waits (the event loop running) for the calendar passes
// under way, so that the links of the copies their writes made reach the defaults
// written at quit; a pass that does not end within the bound is left behind on one
// diagnostic line, its copies then written again at the next start. Calendar writes
// that still wait once the book holds their entries (refused by the calendars, or not
// reached) are named: a request from the user asks whether to quit, the writes kept for
// the next start, or to stay; a request without anyone to ask names them on one line.
//
// The defaults' file, the book and the other files of the book's folder (the pending
// reminders) are written off the window's thread while the event loop runs, so that a
// disk that does not answer (a network home whose server is gone) never freezes the
// window. Once they have taken longer than the notice bound, the window is told what the
// quit waits for, and one diagnostic line says it; the user may quit without waiting
// (`leftWithoutWaiting`: the process must then end at once, without its destructors,
// which would wait for the same disks) or stay. The session's end cannot wait: its
// request writes both before it returns.
//
// A write that fails leaves changes the book lacks: they are written, with the device
// entries (calendar writes) that went with them, to a rescue file in the first of the
// store's rescue places that takes it, which the next start brings into the book. A
// request from the user asks whether to quit (the default where the file holds them) or
// to try again (the default where nothing holds them); a request without anyone to ask
// quits and says on one diagnostic line where they are kept, or names them as lost.
class QuitController final : public QObject {
    Q_OBJECT

public:
    // What the quit reads of the model, at the moment of the request.
    struct Book {
        std::function<bool()> isUnavailable;
        std::function<const GlobalState&()> state;
        StateStore* store;
        // The titles of the changes under the keys, as the user knows them.
        std::function<UnwrittenNames(const std::set<std::string>&)> namesOf = {};
    };
    // What the last write at quit could not put in the book, and why.
    struct Unwritten {
        BookFault fault;
        UnwrittenNames names;
        // SQLite's text of the failure, for the diagnostic line.
        std::string failure;
        // The rescue file that holds them, synced, for the next start to bring into the
        // book; none when no folder took it, and then quitting loses them.
        std::optional<std::filesystem::path> keptIn = std::nullopt;
    };
    // Quitting loses the changes only where no rescue file holds them; `stay` calls the quit
    // off: the window goes on with the changes it holds.
    enum class Answer { tryAgain, quit, stay };
    // Asks the user about the unwritten changes without waiting (a window-modal alert),
    // then calls `answer` once on the interface thread.
    using AskUnwritten =
        std::function<void(const Unwritten& unwritten, std::function<void(Answer)> answer)>;
    // Starts the last push and returns true when one runs, calling `done` on the
    // interface thread once it has ended or was given up; false when there is
    // nothing to push.
    using LastPush = std::function<bool(std::function<void()> done)>;
    // Lets no calendar pass start any more and returns true when some are under way,
    // calling `done` on the interface thread once they have ended; false when none is.
    using SettlePasses = std::function<bool(std::function<void()> done)>;
    // How long a quit waits for the calendar passes, unless told otherwise.
    static constexpr std::chrono::milliseconds settleBound{5000};
    using Now = std::function<std::chrono::system_clock::time_point()>;
    // Whether someone is there to answer a question.
    enum class Asker { user, nobody };
    // Whether the request may wait for the calendar passes. The session manager may end
    // the process as soon as its request returns, so that one is carried out at once,
    // and also ends a wait an earlier request began.
    enum class Timing { mayWait, atOnce };

    // What the quit reads of the calendars once their passes have settled, and how it
    // lets them start again when the user stays.
    struct Calendars {
        std::function<WaitingCalendarWrites()> waiting;
        std::function<void()> resumePasses;
        // The folder that holds the calendars, which the window names while the quit
        // waits for their passes.
        std::function<std::filesystem::path()> folder = {};
    };
    enum class CalendarAnswer { quitAndKeepThem, stay };
    // Asks the user about the calendar writes that wait, without waiting, then calls
    // `answer` once on the interface thread.
    using AskCalendarWrites = std::function<void(const WaitingCalendarWrites& waiting,
                                                 std::function<void(CalendarAnswer)> answer)>;

    // Where the changes the book's disk has not confirmed went, off that disk, while it
    // keeps the quit waiting.
    struct KeptOff {
        // The rescue file; none where no folder off the disk took it.
        std::optional<std::filesystem::path> file;
        // What quitting without the disk then loses.
        UnwrittenNames lost;
        bool operator==(const KeptOff&) const = default;
    };
    // The disks a quit waits for, by the folder each holds; none when it waits for none.
    struct DiskWaits {
        std::optional<std::filesystem::path> book;
        std::optional<std::filesystem::path> settings;
        // The calendars' passes, waited for before the book and the settings are written.
        std::optional<std::filesystem::path> calendars = std::nullopt;
        // Once known, while the book's disk is waited for.
        std::optional<KeptOff> bookChanges = std::nullopt;

        bool empty() const { return !book && !settings && !calendars; }
        bool operator==(const DiskWaits&) const = default;
    };
    enum class WaitAnswer { quitAnyway, stay };
    // Tells the window what the quit waits for, with `answer` for the user's choice;
    // told again whenever that changes, and told no waits (with no answer) once the quit
    // waits for nothing, or was called off.
    using TellWaits =
        std::function<void(const DiskWaits& waits, std::function<void(WaitAnswer)> answer)>;
    // How long the quit waits for the disks before it says so, unless told otherwise.
    static constexpr std::chrono::milliseconds waitNoticeBound{1000};

    // How long a quit without anyone to ask (a signal) waits for the disks before it ends
    // without them, unless told otherwise: the session gives a process little more.
    static constexpr std::chrono::milliseconds signalWaitBound{1000};
    // How long quitting without the book's disk waits for the rescue file written off it,
    // when the user chose it and when a signal did.
    static constexpr std::chrono::milliseconds keptOffBound{1000};
    static constexpr std::chrono::milliseconds signalKeptOffBound{400};
    // A signal's run ends within 2 s: both waits, and the rest of the end on a loaded
    // machine (at 1.5 s and 0.4 s, 1.9 to 2.3 s went by on a desktop at work).
    static_assert(signalWaitBound + signalKeptOffBound <= std::chrono::milliseconds(1400));

    explicit QuitController(Now now, QObject* parent = nullptr,
                            std::chrono::milliseconds passesBound = settleBound,
                            std::chrono::milliseconds noticeBound = waitNoticeBound,
                            std::chrono::milliseconds signalBound = signalWaitBound);

    // Set once the main window shows the model; before that a quit saves nothing.
    void setBook(Book book) { book_ = std::move(book); }
    void setLastPush(LastPush push) { lastPush_ = std::move(push); }
    void setSettlePasses(SettlePasses settle) { settlePasses_ = std::move(settle); }
    void setAskUnwritten(AskUnwritten ask) { askUnwritten_ = std::move(ask); }
    void setCalendars(Calendars calendars) { calendars_ = std::move(calendars); }
    void setAskCalendarWrites(AskCalendarWrites ask) { askCalendarWrites_ = std::move(ask); }
    void setTellWaits(TellWaits tell) { tellWaits_ = std::move(tell); }
    // The defaults, flushed as a quit starts (the session manager may end the process
    // once a quit it asked for returns, before their destructor runs), and the folder
    // that holds their file, for the window to name.
    void setDefaults(UserDefaults& defaults, std::filesystem::path folder = {});
    // Another writer of the book's folder, on a thread of its own (the pending reminders'
    // file): what it was handed before the quit is waited for as the book's disk is.
    struct FolderWrites {
        std::function<std::uint64_t()> handed;
        std::function<bool(std::uint64_t ticket)> hasWritten;
    };
    void setBookFolderWrites(FolderWrites writes) { folderWrites_ = std::move(writes); }

    void requestQuit(Asker asker = Asker::user, Timing timing = Timing::mayWait);
    bool isQuitting() const { return quitting_; }

signals:
    void finished();
    // The user chose to quit without waiting for the disks named; the process ends now.
    void leftWithoutWaiting();
    // The user called the quit off: the program goes on, and a later request quits anew.
    void calledOff();

private:
    // What the book's worker made of the state written at quit: whether it landed, else
    // what the book lacks and why.
    struct BookOutcome {
        bool written = false;
        BookDatabase::Unwritten unwritten;
        std::optional<BookFault> fault;
        // The rescue file that holds what the book lacks.
        std::optional<std::filesystem::path> keptIn;
        // The lines the book lacks were not all in what was handed: the whole state must be.
        bool needsWholeState = false;
    };
    // Where what the book cannot take is kept, and the stamp of that moment.
    struct Rescue {
        std::vector<std::filesystem::path> places;
        std::string stamp;
    };
    Rescue rescue() const;
    // What the end hands the book: the lines changed since the last save handed, else
    // (which ones is not known, or the book wants the whole state) the whole state.
    struct LastSave {
        GlobalState state;
        std::optional<BookDatabase::TouchedKeys> keys;
    };
    LastSave lastSave() const;
    // On the book's worker, where the folder may be asked for the fault (BookFault::of).
    static BookOutcome writeOnWorker(BookDatabase& book, const LastSave& save,
                                     const std::filesystem::path& folder, const Rescue& rescue);
    enum class Question { none, calendars, unwritten };

    // The quit once the calendar passes have ended or were left behind.
    void afterPasses(Asker asker, Timing timing);
    // Past the notice bound, tells the window that the quit waits for the calendars.
    void tellPassesWait();
    // Quits without the passes still under way, saying so on one diagnostic line.
    void leavePassesBehind(Timing timing, const std::string& when);
    // A signal while the quit asks or waits: the question is answered as nobody would,
    // and the disks are waited for no longer than the signal's bound.
    void endWithoutAsking();
    void armSignalBound();
    // Once the book (or a rescue file) holds every change: asks about the calendar writes
    // that wait (when `mayAsk`), else names them, then ends.
    void afterBookHeld(bool mayAsk);
    // Says on one diagnostic line which calendar writes the next start makes.
    // Names on a diagnostic line the calendar writes that wait and will not be made.
    void sayCalendarWritesLost(const std::string& how);
    void sayCalendarWritesKept(const WaitingCalendarWrites& waiting);
    // Hands the defaults and the whole state to their disks, then waits for both with
    // the event loop running.
    void writeAtQuit();
    // What the writes at quit still wait for.
    DiskWaits pending() const;
    // While the book's disk holds the quit's write: writes what the book has not
    // confirmed (the saves it has not said it holds, the lines changed since) to a rescue
    // file off that disk, on a thread of its own, once.
    void keepOffTheBooksDisk();
    // The rescue file off the book's disk goes, or is taken as where `outcome`'s changes
    // are kept, now that the book's worker has answered.
    void settleKeptOff(BookOutcome& outcome);
    void discardKeptOff();
    // Lets the rescue file off the book's disk go as the quit leaves without that disk,
    // waiting for it a bound; what became of the changes, as the quit's line says it.
    std::string leaveKeptOff(const DiskWaits& waits);
    void checkWaits();
    void tell(const DiskWaits& waits);
    void afterWrites();
    // Ends the quit once the book holds the state, else asks (when `mayAsk`) or says what
    // it lacks.
    void afterBookWrite(const BookOutcome& outcome, bool mayAsk);
    // The session's end: the defaults and the book written before the request returns.
    void quitAtOnce();
    Unwritten described(const BookOutcome& outcome) const;
    void stampSave();
    void ask(const Unwritten& unwritten);
    void quitWithout(const Unwritten& unwritten);
    void leaveWithoutWaiting();
    // Calls the quit off: the window goes on as before the request.
    void stay();
    void end();

    Now now_;
    std::optional<Book> book_;
    std::chrono::milliseconds passesBound_;
    std::chrono::milliseconds noticeBound_;
    std::chrono::milliseconds signalBound_;
    LastPush lastPush_;
    SettlePasses settlePasses_;
    AskUnwritten askUnwritten_;
    Calendars calendars_;
    AskCalendarWrites askCalendarWrites_;
    TellWaits tellWaits_;
    UserDefaults* defaults_ = nullptr;
    std::filesystem::path defaultsFolder_;
    std::unique_ptr<DefaultsFlusher> flusher_;
    bool quitting_ = false;
    Asker asker_ = Asker::user;
    Timing timing_ = Timing::mayWait;
    // The end's save was made again with the whole state, once.
    bool retriedWhole_ = false;
    // Each request the user may call off is an attempt of its own: what an earlier one
    // left running (a timer, a question's answer) is not heard once it was called off.
    std::uint64_t attempt_ = 0;
    bool waitsForPasses_ = false;
    Question question_ = Question::none;
    // What the open question about unwritten changes names.
    std::optional<Unwritten> asked_;
    // The waits of the writes at quit.
    std::optional<DefaultsFlusher::Ticket> settingsFlush_;
    std::optional<std::future<BookOutcome>> bookWrite_;
    std::unique_ptr<RescueWriter> keptOff_;
    UnwrittenNames keptOffNames_;
    FolderWrites folderWrites_;
    std::optional<std::uint64_t> folderWrite_;
    std::chrono::steady_clock::time_point waitingSince_;
    QTimer poll_;
    DiskWaits told_;
};

// "“Chose 1000”, “Anne B.” and 2 other changes": the unwritten changes as a diagnostic
// line names them.
std::string unwrittenChangesLine(const UnwrittenNames& names);

} // namespace norvalle
