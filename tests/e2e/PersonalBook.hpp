#pragma once

// A person's book, written before the program first opens it: the SQLite file the
// program reads, made through the program's own storage, with things in every state
// the agenda and the lists show, a person they are kept for, and a thing shared by link.

#include "tests/e2e/ProgramSession.hpp"

#include <QDate>

namespace norvalle::e2e {

// Writes into the session's data folder a book holding, as of `today`: a thing that is
// late, one due today, an appointment booked in this week with its time and place, a
// one-off thing done today without a time (a whole-day done item), a thing kept for a
// contact of the family, and a thing shared with someone; and into the session's user
// defaults the share link of that thing, as the sync driver keeps it.
void writePersonalBook(const ProgramSession& session, QDate today);

} // namespace norvalle::e2e
