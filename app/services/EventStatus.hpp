#pragma once

namespace norvalle {

// Whether an event takes place, as its organiser says: a cancelled one is kept in the
// calendar but called off. None said reads as confirmed.
enum class EventStatus { confirmed, tentative, cancelled };

} // namespace norvalle
