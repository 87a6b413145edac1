#pragma once

#include "core/merge/IdenticalContent.hpp"
#include "core/merge/StampPair.hpp"
#include "core/records/OpaqueRecord.hpp"
#include "core/records/Stamped.hpp"

#include <exception>
#include <string>
#include <variant>

namespace norvalle::Merge {

// One candidate for a record id of one collection during a merge: a record this
// version reads as T, or one kept undecoded. A copy refers to the record it was
// made from, which must outlive it.
template <class T> class Copy {
public:
    static Copy typed(const Stamped<T>& record) { return Copy(&record); }
    static Copy opaque(const OpaqueRecord& record) { return Copy(&record); }

    bool isTyped() const { return std::holds_alternative<const Stamped<T>*>(record_); }
    const Stamped<T>& typedRecord() const { return *std::get<const Stamped<T>*>(record_); }
    const OpaqueRecord& opaqueRecord() const { return *std::get<const OpaqueRecord*>(record_); }

    StampPair stamp() const {
        if (isTyped()) {
            return {typedRecord().updatedAt, typedRecord().updatedBy};
        }
        return {opaqueRecord().updatedAt, opaqueRecord().updatedBy};
    }

    // The canonical JSON text of the whole stored record: the stamped record with
    // its unknown members, or the undecoded record as read. A typed record that
    // cannot be written as JSON gives the empty text.
    std::string canonicalBytes() const {
        if (!isTyped()) {
            return opaqueRecord().json.canonicalText();
        }
        try {
            return toJSON(typedRecord()).canonicalText();
        } catch (const std::exception&) {
            return {};
        }
    }

    // True when both copies are of the same kind and hold the same content byte for
    // byte, and so have the same canonical bytes without writing either.
    bool hasIdenticalContent(const Copy& other) const {
        if (isTyped() != other.isTyped()) {
            return false;
        }
        return isTyped() ? identicalRecords(typedRecord(), other.typedRecord())
                         : identicalRecords(opaqueRecord(), other.opaqueRecord());
    }

    // True when x sorts before y: the smaller stamp pair, and on equal pairs the
    // canonical text whose bytes come first. The kind of copy plays no part.
    static bool precedes(const Copy& x, const Copy& y) {
        const auto order = x.stamp() <=> y.stamp();
        if (order != 0) {
            return order < 0;
        }
        if (x.hasIdenticalContent(y)) {
            return false;
        }
        return x.canonicalBytes() < y.canonicalBytes();
    }

private:
    explicit Copy(const Stamped<T>* record) : record_(record) {}
    explicit Copy(const OpaqueRecord* record) : record_(record) {}

    std::variant<const Stamped<T>*, const OpaqueRecord*> record_;
};

} // namespace norvalle::Merge
