/*
 * Turns the JSON of the block drawing resource into a BlockDrawing, checking each number on the
 * way. loadBlockDrawing finds the two top members, cloud builds the outline part from "planned",
 * and finite fetches the single numbers. The first fault met throws through the reader, so a
 * caller gets a whole drawing or none.
 */
#include "app/presentation/BlockResource.hpp"

#include "app/presentation/BrokenResource.hpp"

#include <cmath>

namespace norvalle {
namespace {

double finite(const ResourceReader& reader, const JSONValue& from, const char* key,
              const std::string& at) {
    const double value = reader.number(from, key, at);
    if (!std::isfinite(value)) {
        reader.fail(at + "." + key, "not a finite number");
    }
    return value;
}

CloudSpec cloud(const ResourceReader& reader, const JSONValue& planned) {
    const JSONValue& sides = reader.member(planned, "sides", "planned");
    const JSONValue& bump = reader.member(planned, "bump", "planned");
    // Braced initialisers run from left to right, so of several faulty keys the first in this
    // order is the one reported.
    CloudSpec spec{{finite(reader, sides, "top", "planned.sides"),
                    finite(reader, sides, "right", "planned.sides"),
                    finite(reader, sides, "bottom", "planned.sides"),
                    finite(reader, sides, "left", "planned.sides")},
                   {finite(reader, bump, "share", "planned.bump"),
                    finite(reader, bump, "min", "planned.bump"),
                    finite(reader, bump, "max", "planned.bump")},
                   finite(reader, planned, "spacing", "planned"),
                   finite(reader, planned, "cornerRadius", "planned"),
                   finite(reader, planned, "line", "planned")};
    // One side above 0 is enough to need a spacing. With all four sides at 0, a spacing of 0
    // passes.
    const bool bumped =
        spec.sides.top > 0 || spec.sides.right > 0 || spec.sides.bottom > 0 || spec.sides.left > 0;
    if (bumped && !(spec.spacing > 0)) {
        reader.fail("planned.spacing", "must be above 0 when a side has bumps");
    }
    return spec;
}

} // namespace

BlockDrawing loadBlockDrawing(const std::filesystem::path& file) {
    const ResourceReader reader(file);
    // Both sections are looked up before their fields, so a missing "done" is reported ahead of a
    // bad number inside "planned".
    const JSONValue& planned = reader.member(reader.root(), "planned", {});
    const JSONValue& done = reader.member(reader.root(), "done", {});
    return {{cloud(reader, planned), finite(reader, planned, "lineOpacity", "planned"),
             finite(reader, planned, "fillOpacity", "planned")},
            {finite(reader, done, "fillOpacity", "done"),
             finite(reader, done, "stripeOpacity", "done")}};
}

} // namespace norvalle
