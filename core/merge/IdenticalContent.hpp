#pragma once

#include "core/records/GlobalState.hpp"

#include <string>

// Equality of stored content byte for byte: every field compared exactly, texts as
// plain bytes, numbers by their bits. The records' own operator== and JSONValue's
// treat canonically equivalent texts (and 0 and -0) as equal, which would hide
// differences that canonical JSON texts keep. Records identical here have identical
// canonical texts, so a merge can skip writing them.
namespace norvalle::Merge {

bool identicalValues(const Contact& a, const Contact& b);
bool identicalValues(const ContactGroup& a, const ContactGroup& b);
bool identicalValues(const GroupMember& a, const GroupMember& b);
bool identicalValues(const Category& a, const Category& b);
bool identicalValues(const Tracker& a, const Tracker& b);
bool identicalValues(const OccurrenceRecord& a, const OccurrenceRecord& b);
bool identicalValues(const AnchorRecord& a, const AnchorRecord& b);
bool identicalValues(const Event& a, const Event& b);
bool identicalValues(const std::string& a, const std::string& b);

// Same kinds, same member keys in the same order, same bytes and bits throughout.
bool identicalJSON(const JSONValue& a, const JSONValue& b);

template <class T> bool identicalRecords(const Stamped<T>& a, const Stamped<T>& b) {
    return a.updatedAt == b.updatedAt && a.updatedBy == b.updatedBy &&
           a.unknown.has_value() == b.unknown.has_value() &&
           (!a.unknown || identicalJSON(*a.unknown, *b.unknown)) &&
           identicalValues(a.value, b.value);
}

bool identicalRecords(const OpaqueRecord& a, const OpaqueRecord& b);

} // namespace norvalle::Merge
