/*
 * Exercises the hand-over of a launch's message to the copy already running, over a local socket,
 * and the choice of that socket's path. The launch's side blocks, so it runs on a second thread
 * while the test's thread runs the event loop that serves the socket; what the server accepts
 * comes back through its signal. Refusals are checked by what was not received and by the exact
 * diagnostic lines. The path tests change environment variables and build real folders, since the
 * name depends on both.
 */
#include "app/shell/InstanceServer.hpp"

#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/SavedVariable.hpp"
#include "tests/support/TempFolder.hpp"

#include <QLocalSocket>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A running copy's server on a socket in a temporary folder, and what it was handed.
class InstanceServerTest : public ::testing::Test {
protected:
    // The server is made but does not listen yet: a test calls `listen()` itself, so that one can
    // also try a launch with no running copy.
    InstanceServerTest() {
        testing::shellApplication();
        QObject::connect(&server, &InstanceServer::messageReceived,
                         [this](const InstanceMessage& message) { received.push_back(message); });
    }

    // Runs `work` on another thread (it blocks on the socket) while this thread serves.
    template <class Work> auto beside(Work work) {
        // `std::launch::async` forces a real thread; a deferred task would never report ready
        // here. The zero wait only polls, so the loop keeps serving the socket between looks.
        // Should the loop give up first, `get()` blocks without serving any events, so `work`
        // needs time limits of its own.
        auto done = std::async(std::launch::async, work);
        testing::runUntil([&] { return done.wait_for(0s) == std::future_status::ready; });
        return done.get();
    }

    // Sends raw bytes as a stranger would, and tells whether the server answered.
    QByteArray sendRaw(const QByteArray& bytes) {
        // The text "no connection" keeps a failed connection apart from a server that stays
        // silent, which gives an empty answer. Reading ends when the server closes or says nothing
        // for a second.
        return beside([&] {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (!socket.waitForConnected(2000))
                return QByteArray("no connection");
            socket.write(bytes);
            socket.waitForBytesWritten(2000);
            QByteArray answer;
            while (socket.waitForReadyRead(1000))
                answer += socket.readAll();
            return answer;
        });
    }

    // The order of these fields matters: the name is built from the folder and the server from the
    // name. They are destroyed in reverse, so the folder outlives the server's socket.
    TempFolder folder;
    QString name = QString::fromStdString((folder.path() / "channel").string());
    InstanceServer server{name};
    std::vector<InstanceMessage> received;
};

TEST_F(InstanceServerTest, HandsTheArgumentsAndTokenToTheRunningCopy) {
    ASSERT_TRUE(server.listen());
    InstanceMessage message{{"norvalle", "norvalle://signin?code=XYZ"}, "activation-7"};
    EXPECT_TRUE(beside([&] { return handOverToRunningCopy(name, message, 2000ms); }));
    // The launch's success alone does not show that the signal was sent, so the loop runs on until
    // the message is in.
    ASSERT_TRUE(testing::runUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<InstanceMessage>{message});
}

// Either end that finds another user at the other end ends the exchange before a word
// of the message is read or written.
TEST_F(InstanceServerTest, NeverTalksToAnotherUsersProcess) {
    // These readers stand in for asking the socket who is at its other end, so another user can be
    // played without a second account: the next id up is never this user's, and an empty result
    // means the id could not be found.
    const PeerUidReader thisUser = [](qintptr) { return std::optional<uid_t>(::getuid()); };
    const PeerUidReader otherUser = [](qintptr) { return std::optional<uid_t>(::getuid() + 1); };
    const PeerUidReader unknown = [](qintptr) { return std::optional<uid_t>(); };
    struct Case {
        const char* name;
        PeerUidReader serverSees;
        PeerUidReader launchSees;
        bool handedOver;
        const char* line;
    };
    // Each side makes its own check. In the second case the launch turns away and the line is its
    // own; in the last two the server refuses, and an unknown user is treated as another one.
    const Case cases[] = {
        {"same user", thisUser, thisUser, true, nullptr},
        {"the server's owner is another user", thisUser, otherUser, false,
         "SingleInstance: the hand-over socket belongs to another user; it was not used"},
        {"the launch is another user's", otherUser, thisUser, false,
         "SingleInstance: a connection of another user was refused"},
        {"the launch's user is unknown", unknown, thisUser, false,
         "SingleInstance: a connection of another user was refused"},
    };
    for (const auto& c : cases) {
        // A server for this case alone, on the fixture's socket name; the fixture's own server
        // does not listen in this test.
        InstanceServer guarded(name, c.serverSees);
        std::vector<InstanceMessage> heard;
        QObject::connect(&guarded, &InstanceServer::messageReceived,
                         [&](const InstanceMessage& message) { heard.push_back(message); });
        ASSERT_TRUE(guarded.listen()) << c.name;
        // Made before the hand-over, and enough for both ends, as the launch is only a thread of
        // this same process.
        DiagnosticLines lines;
        const InstanceMessage message{{"norvalle://signin?code=XYZ"}, ""};
        EXPECT_EQ(
            beside([&] { return handOverToRunningCopy(name, message, 1000ms, c.launchSees); }),
            c.handedOver)
            << c.name;
        // With a message expected, 2000 is just the upper limit; with none expected, the loop
        // still runs for 200 so that a wrong delivery could show.
        testing::runUntil([&] { return !heard.empty(); }, c.handedOver ? 2000 : 200);
        EXPECT_EQ(heard.size(), c.handedOver ? 1u : 0u) << c.name;
        EXPECT_EQ(lines.lines,
                  c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(InstanceServerTest, NoRunningCopyMeansNoHandOver) {
    InstanceMessage message{{"norvalle"}, ""};
    // Nobody called `listen()`, so the launch must report failure and is then free to become the
    // running copy.
    EXPECT_FALSE(handOverToRunningCopy(name, message, 500ms));
}

TEST_F(InstanceServerTest, DropsLongOrForeignMessagesWithoutPrintingThem) {
    ASSERT_TRUE(server.listen());
    struct Case {
        QByteArray bytes;
        const char* line;
    };
    // 17 * 1024 is 17408 bytes, over the limit of 16384. The first message has no newline, so the
    // limit must act while the line is still unfinished; the second shows that a finished line is
    // held to it too.
    const Case cases[] = {
        {QByteArray(17 * 1024, 'a'), "SingleInstance: a message over 16 KiB was dropped"},
        {QByteArray(17 * 1024, 'b') + '\n', "SingleInstance: a message over 16 KiB was dropped"},
        {"secret-code-123 is not json\n",
         "SingleInstance: a message that is not a hand-over was dropped"},
    };
    for (const auto& c : cases) {
        DiagnosticLines lines;
        EXPECT_EQ(sendRaw(c.bytes), QByteArray()) << c.line;
        testing::runUntil([&] { return !lines.lines.empty(); }, 1000);
        // The lines are compared whole, so one that quoted any of the message, such as the code in
        // the third case, would fail.
        EXPECT_EQ(lines.lines, std::vector<std::string>{c.line});
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(InstanceServerTest, ReplacesALeftOverSocketAndKeepsItToTheUser) {
    {
        InstanceServer earlier(name);
        ASSERT_TRUE(earlier.listen());
        // A copy that died leaves its socket file behind.
        ::chmod(name.toLocal8Bit().constData(), 0777);
    }
    ASSERT_TRUE(server.listen());
    struct stat info {};
    ASSERT_EQ(::stat(name.toLocal8Bit().constData(), &info), 0);
    // The mask 077 keeps the rights of the group and of others: 0700 gives 0 and passes, while
    // 0755 would give 055 and fail.
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
    EXPECT_TRUE(beside([&] { return handOverToRunningCopy(name, {{"x"}, ""}, 2000ms); }));
}

// Gives the highest descriptor number in use, not how many there are, because the limit set from
// it bounds the numbers: a new descriptor must be below the limit. It reads Linux's /proc, where
// each entry is named after an open descriptor, and starts from 2, the last of the standard
// streams.
int highestOpenDescriptor() {
    int highest = 2;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    return highest;
}

// Connects without a word, as a launch that hangs would; -1 when no descriptor is left or
// the server's queue is full.
int connectSilently(const QString& name) {
    // Non-blocking, so that a full queue makes `connect` fail at once; a blocking one would stop
    // the very thread whose loop has to empty that queue.
    int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy leaves out its last byte, so the path always ends in
    // a zero.
    std::strncpy(address.sun_path, name.toLocal8Bit().constData(), sizeof address.sun_path - 1);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

TEST_F(InstanceServerTest, KeepsListeningWhenTheProcessRunsOutOfDescriptors) {
#ifdef NORVALLE_SANITIZED
    // The sanitizers' own checks open descriptors, and this test leaves none to open.
    GTEST_SKIP() << "takes every descriptor the sanitizers' checks need";
#endif
    ASSERT_TRUE(server.listen());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // With 12 as the highest number the limit becomes 52, leaving 13 to 51 and any gaps below: few
    // enough to use up quickly. The minimum keeps the limit from being raised above the saved one.
    lowered.rlim_cur = std::min<rlim_t>(saved.rlim_cur, highestOpenDescriptor() + 40);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> held;
    DiagnosticLines lines;
    // Connections that send nothing wait in the server's queue, and every descriptor left
    // is taken, so that the server's next accept finds none.
    for (int descriptor; (descriptor = connectSilently(name)) >= 0;)
        held.push_back(descriptor);
    // The loop above may have stopped because the queue was full, with descriptors still free;
    // copies of standard input take those.
    for (int descriptor; (descriptor = ::dup(0)) >= 0;)
        held.push_back(descriptor);
    // The loop has not run since the connections were made, so the server first tries to accept
    // them here, with nothing left.
    testing::runUntil([&] { return !lines.lines.empty(); }, 1000);
    // Descriptors and limit are given back before the checks, since the last of them needs new
    // sockets.
    for (int descriptor : held)
        ::close(descriptor);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_FALSE(held.empty());
    EXPECT_TRUE(server.isListening());
    EXPECT_EQ(lines.lines,
              std::vector<std::string>{
                  "SingleInstance: no descriptor is left for another launch; trying again soon"});
    // The wait is longer than in the other tests, as the server has to try again and get past the
    // closed silent connections first.
    EXPECT_TRUE(beside([&] { return handOverToRunningCopy(name, {{"x"}, ""}, 3000ms); }));
}

TEST(InstanceSocketName, LivesInTheRuntimeFolderAndFollowsTheDataFolder) {
    TempFolder runtime;
    auto saved = qgetenv("XDG_RUNTIME_DIR");
    // Asked separately because `qgetenv` gives an empty array both for an unset variable and for
    // an empty one.
    bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    auto first = instanceSocketName("/home/a/.local/share/Norvalle");
    auto again = instanceSocketName("/home/a/.local/share/Norvalle");
    auto second = instanceSocketName("/home/b/.local/share/Norvalle");
    qunsetenv("XDG_RUNTIME_DIR");
    auto fallback = instanceSocketName("/home/a/.local/share/Norvalle");
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);

    EXPECT_TRUE(first.startsWith(QString::fromStdString(runtime.path().string()) + "/norvalle-"));
    EXPECT_EQ(first, again);
    // Copies that work on different data folders must not take each other's launches.
    EXPECT_NE(first, second);
    EXPECT_TRUE(fallback.contains(QString("/norvalle-%1/").arg(::getuid())));
}

// Every spelling of the same data folder names one socket: a home reached through a link
// (as /home to /var/home), a data folder that is a link, a trailing slash or a "..", and
// a data folder not made yet behind a linked home.
TEST(InstanceSocketName, EverySpellingOfTheSameDataFolderNamesOneSocket) {
    TempFolder temp;
    const SavedVariable savedRuntime("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((temp / "runtime").string()));
    std::filesystem::create_directory(temp / "runtime");
    std::filesystem::permissions(temp / "runtime", std::filesystem::perms::owner_all);
    const auto home = temp / "var/home/anne";
    std::filesystem::create_directories(home / ".local/share/Norvalle");
    // Through this link temp/home/anne leads to temp/var/home/anne, so both spellings end in the
    // same real folder.
    std::filesystem::create_directory_symlink(temp / "var/home", temp / "home");
    std::filesystem::create_directory_symlink(home / ".local/share/Norvalle", temp / "Planner");
    const auto linkedHome = temp / "home/anne";

    const QString name = instanceSocketName(home / ".local/share/Norvalle");
    // An empty name is the answer when no folder can be used; without this check, the comparisons
    // below could hold between empty names.
    ASSERT_FALSE(name.isEmpty());
    for (const auto& spelling :
         {linkedHome / ".local/share/Norvalle", temp / "Planner",
          std::filesystem::path((home / ".local/share/Norvalle").string() + "/"),
          home / ".local/share/../share/Norvalle"})
        EXPECT_EQ(instanceSocketName(spelling), name) << spelling;
    // "New" does not exist, so the link in the part that does exist has to be resolved and the
    // missing end kept.
    EXPECT_EQ(instanceSocketName(linkedHome / ".local/share/New"),
              instanceSocketName(home / ".local/share/New"))
        << "not made yet";
    EXPECT_NE(instanceSocketName(home / ".local/share/New"), name);
}

// The folder of the socket when the desktop gives no runtime folder: the user's own in
// the temporary folder, made when absent; when anyone else could reach into that one, or
// its sockets' paths would be too long, one in the user's cache folder, with one line.
TEST(InstanceSocketName, WithoutARuntimeFolderUsesAPrivateFolderOfTheUser) {
    enum class Used { temporary, cache, none };
    // The rights are set explicitly, because those of a newly made folder depend on the process's
    // umask.
    const auto openToOthers = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& temporary,
                           const std::filesystem::path& cache)>
            prepare;
        Used used;
    };
    const Case cases[] = {
        {"absent", [](const auto&, const auto&) {}, Used::temporary},
        {"private", [](const auto& temporary, const auto&) { ::mkdir(temporary.c_str(), 0700); },
         Used::temporary},
        {"open to others", [&](const auto& temporary, const auto&) { openToOthers(temporary); },
         Used::cache},
        {"a link to a private folder",
         [](const auto& temporary, const auto&) {
             ::mkdir((temporary.string() + "-real").c_str(), 0700);
             ::symlink((temporary.string() + "-real").c_str(), temporary.c_str());
         },
         Used::cache},
        {"the cache's folder open to others too",
         [&](const auto& temporary, const auto& cache) {
             openToOthers(temporary);
             openToOthers(cache);
         },
         Used::none},
    };
    const SavedVariable runtime("XDG_RUNTIME_DIR");
    const SavedVariable tempFolder("TMPDIR");
    const SavedVariable cacheHome("XDG_CACHE_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    TempFolder temp;
    for (const auto& c : cases) {
        // Each case has its own folder, so nothing made in one can decide the next.
        const auto caseTemp = temp / c.name;
        std::filesystem::create_directory(caseTemp);
        qputenv("TMPDIR", QByteArray::fromStdString(caseTemp.string()));
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((caseTemp / "cache").string()));
        // These two paths repeat the layout the program itself uses under TMPDIR and
        // XDG_CACHE_HOME; a change there must be made here too, or `prepare` would set up folders
        // nobody looks at.
        const auto temporary = caseTemp / ("norvalle-" + std::to_string(::getuid()));
        const auto cache = caseTemp / "cache/Norvalle/hand-over";
        c.prepare(temporary, cache);
        DiagnosticLines lines;
        const QString name = instanceSocketName("/home/a/.local/share/Norvalle");
        // Counted now, before the second call below can add a line of its own.
        const auto linesSaid = lines.lines.size();
        if (c.used == Used::none) {
            EXPECT_TRUE(name.isEmpty()) << c.name << ": " << name.toStdString();
            EXPECT_EQ(linesSaid, 1u) << c.name;
            continue;
        }
        const auto folder = c.used == Used::temporary ? temporary : cache;
        EXPECT_TRUE(name.startsWith(QString::fromStdString(folder.string()) + "/")) << c.name;
        EXPECT_EQ(instanceSocketName("/home/a/.local/share/Norvalle"), name) << c.name;
        struct stat info {};
        // `lstat` looks at the entry itself, so a link left in the folder's place would not pass
        // for a private folder.
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.name;
        EXPECT_EQ(linesSaid, c.used == Used::cache ? 1u : 0u) << c.name;
    }
    // Another user's folder, although it was made by this one, is refused all the same.
    qputenv("TMPDIR", QByteArray::fromStdString(temp.path().string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((temp / "cache").string()));
    DiagnosticLines lines;
    // The user's id is a parameter, so the ownership check can fail without a second account, and
    // the cache's folder is no way round it: no folder is given at all.
    EXPECT_FALSE(instanceSocketFolder(::getuid() + 1));
}

// A folder whose sockets' paths would not fit in a socket address is passed over.
TEST(InstanceSocketName, ATemporaryFolderTooDeepForASocketFallsBackToTheCache) {
    const SavedVariable runtime("XDG_RUNTIME_DIR");
    const SavedVariable tempFolder("TMPDIR");
    const SavedVariable cacheHome("XDG_CACHE_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    TempFolder temp;
    // The 100 letters and "/norvalle-1000/", for a user id of 1000, already make 115 bytes, before
    // the path leading here and the socket's own name are added.
    const auto deep = temp / std::string(100, 'd');
    std::filesystem::create_directory(deep);
    qputenv("TMPDIR", QByteArray::fromStdString(deep.string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((temp / "cache").string()));
    DiagnosticLines lines;
    const QString name = instanceSocketName("/home/a/.local/share/Norvalle");
    EXPECT_TRUE(
        name.startsWith(QString::fromStdString((temp / "cache/Norvalle/hand-over/").string())))
        << name.toStdString();
    // Linux gives a socket's path 108 bytes, one of them for the closing zero. The length is taken
    // in UTF-8 because the limit counts bytes, not characters.
    EXPECT_LE(name.toUtf8().size(), 107);
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_NE(lines.lines[0].find("too long a path for a socket"), std::string::npos)
        << lines.lines[0];
}

} // namespace
} // namespace norvalle
