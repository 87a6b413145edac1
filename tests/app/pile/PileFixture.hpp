#pragma once

// The thing views' model (today is Friday 14 March 2025) with things for each view of
// the side panel: three monthly tasks to place ("t-a", "t-b", "t-c"), an appointment
// thing booked on 20 March ("t-planned") and a yearly task done in February and in
// December ("t-done").

#include "app/model/session/AppSession.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"

namespace norvalle {

class PileFixture : public ThingViewsFixture {
public:
    void storeThings() {
        const Schedule monthly = Schedule::interval(DateDuration::make(0, 1, 0, 0));
        store(ActionFixture::thing("t-a", "Alpha", monthly));
        store(ActionFixture::thing("t-b", "Bravo", monthly));
        store(ActionFixture::thing("t-c", "Charlie", monthly));
        store(appointment("t-planned"), {bookedFor("o-booked", "2025-03-20")});
        Tracker yearly = ActionFixture::thing("t-done", "Boiler check",
                                              Schedule::interval(DateDuration::make(1, 0, 0, 0)));
        yearly.startDate = day("2024-01-01");
        store(yearly, {ActionFixture::doneOn("o-dec", "2024-12-05"),
                       ActionFixture::doneOn("o-feb", "2025-02-10")});
        model->clearToast();
    }
    AppSession& session() { return model->session(); }
};

} // namespace norvalle
