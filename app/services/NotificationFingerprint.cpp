/*
 * Joins a request's fields and texts into one unambiguous string and hashes it with SHA-256.
 */
#include "app/services/NotificationFingerprint.hpp"

#include "core/cloud/Sha256.hpp"

#include <string_view>

namespace norvalle {
namespace {

// The length keeps neighbours apart: "ab", "c" gives "2:ab1:c", but "a", "bc" gives "1:a2:bc".
void appendPiece(std::string& out, std::string_view piece) {
    out += std::to_string(piece.size());
    out += ':';
    out += piece;
}

} // namespace

std::string notificationFingerprint(const NotificationPlanner::Request& request,
                                    const NotificationText& text) {
    std::string encoded;
    appendPiece(encoded, request.fireAt.description());
    // A missing title and an empty one both encode as "0:".
    appendPiece(encoded, text.title.value_or(""));
    appendPiece(encoded, text.body);
    appendPiece(encoded, request.profileId.value_or("all"));
    appendPiece(encoded, rawValue(request.kind));
    encoded += std::to_string(request.trackerIds.size());
    encoded += '#';
    for (const auto& trackerId : request.trackerIds)
        appendPiece(encoded, trackerId);
    return sha256Hex(encoded);
}

} // namespace norvalle
