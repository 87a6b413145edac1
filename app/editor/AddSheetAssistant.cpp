/*
 * Takes the availability, configuration and model from the setup for the sheet; the recogniser
 * keeps its default.
 */
#include "app/editor/AddSheetAssistant.hpp"

namespace norvalle {

AddSheetAssistant AddSheetAssistant::from(const ThingAssistantSetup& setup) {
    AddSheetAssistant assistant;
    assistant.availability = setup.availability();
    assistant.file = setup.file;
    assistant.model = setup.model();
    return assistant;
}

} // namespace norvalle
