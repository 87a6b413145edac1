#pragma once

// The model with a notification service over a centre in memory that counts how
// often its authorisation is read (once per refresh that gets as far as scheduling).

#include "tests/app/model/operations/OperationsFixture.hpp"
#include "tests/support/services/MemoryNotificationCenter.hpp"

namespace norvalle {

struct CountingNotificationCenter : MemoryNotificationCenter {
    int statusReads = 0;
    NotificationAuthorization authorizationStatus() override {
        ++statusReads;
        return MemoryNotificationCenter::authorizationStatus();
    }
};

class NotificationFixture : public OperationsFixture {
public:
    std::shared_ptr<CountingNotificationCenter> center =
        std::make_shared<CountingNotificationCenter>();
    NotificationService service{center};

    void SetUp() override {
        OperationsFixture::SetUp();
        notifications = &service;
    }

    // Lets every waiting refresh run.
    void settle() { clock.advance(std::chrono::seconds(1)); }

    // A monthly task started long ago and never done: overdue, so reminded.
    void storeOverdueThing(const char* id = "t-ficus") {
        storeThing(monthly(id, "Water the ficus"));
    }

    static PendingNotification pending(const char* identifier) {
        PendingNotification notification;
        notification.identifier = identifier;
        notification.fireAt = LocalDateTime{CalendarDate::parse("2025-03-20"), 570};
        return notification;
    }
};

} // namespace norvalle
