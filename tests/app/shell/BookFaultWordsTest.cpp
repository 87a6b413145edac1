// The book's banner names the cause of a failed write in the words the calendar line uses,
// also where SQLite kept no errno for it (a write to its WAL): a full quota and a
// read-only device are not said as read or write errors.
#include "app/shell/UnsavedChangesTexts.hpp"
#include "app/storage/BookFault.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestTexts.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace norvalle {
namespace {

// The errno every write into the book's folder meets now.
thread_local int folderWriteErrno = 0;

ssize_t failingWrite(int, const void*, std::size_t) {
    errno = folderWriteErrno;
    return -1;
}

std::string withFolder(std::string sentence, const std::string& folder) {
    sentence.replace(sentence.find("%1"), 2, folder);
    return sentence;
}

TEST(BookFaultWords, EachErrnoUnderTheBookIsSaidInItsOwnWordsInEnglishAndFrench) {
    struct Case {
        int systemErrno;
        const char* english;
        const char* french;
    } cases[] = {
        {EDQUOT,
         "Your quota on the disk that holds your book (folder %1) is used up. Free some space "
         "on it.",
         "Votre quota sur le disque qui contient votre carnet (dossier %1) est épuisé. Libérez "
         "de la place sur ce disque."},
        {EROFS, "The disk that holds your book (folder %1) is read-only. Make it writable.",
         "Le disque qui contient votre carnet (dossier %1) est en lecture seule. Rendez-le "
         "accessible en écriture."},
        {ENOSPC, "The disk that holds your book (folder %1) is full. Free some space on it.",
         "Le disque qui contient votre carnet (dossier %1) est plein. Libérez de la place sur "
         "ce disque."},
        {EIO,
         "The disk that holds your book (folder %1) reports read or write errors. Check the "
         "disk.",
         "Le disque qui contient votre carnet (dossier %1) signale des erreurs de lecture ou "
         "d'écriture. Vérifiez le disque."},
    };
    auto calls = CheckedFileWrite::Calls::system();
    calls.write = failingWrite;
    TempFolder data;
    const std::string folder = data.path().string();
    for (const auto& c : cases) {
        folderWriteErrno = c.systemErrno;
        // As SQLite reports a write to its WAL that failed: an I/O error, no errno kept.
        auto fault =
            BookFault::of(BookFailure(SQLITE_IOERR_WRITE, "disk I/O error"), folder, calls);
        EXPECT_EQ(bookFaultSentence(textsIn("en").phrases(), fault), withFolder(c.english, folder))
            << c.systemErrno;
        EXPECT_EQ(bookFaultSentence(textsIn("fr").phrases(), fault), withFolder(c.french, folder))
            << c.systemErrno;
    }
}

} // namespace
} // namespace norvalle
