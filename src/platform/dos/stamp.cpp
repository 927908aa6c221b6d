/*
 * Packs calendar times into 32-bit DOS stamps and unpacks them, with std::tm as the form between.
 * The current time takes the same way, from the machine's clock through std::tm into a stamp.
 */
#include "platform/dos/stamp.h"

#include <algorithm>
#include <bit>

#include "platform/machine/clock.h"

namespace kestrel {
namespace {

constexpr int kCalendarEpoch = 1900;
constexpr int kStampEpoch = 1980;
constexpr int kStampYears = 128;

// Five, six and five bits of time, then five, four and seven of date, fill 32 bits exactly. The
// order of the fields is the layout of the stamp, because bit_cast copies it as it stands.
struct StampFields {
    uint32_t second_pairs : 5;
    uint32_t minute : 6;
    uint32_t hour : 5;
    uint32_t day : 5;
    uint32_t month : 4;
    uint32_t year : 7;
};

}  // namespace

DosStamp stamp_from_calendar(const std::tm& time) {
    StampFields fields{};
    // Five bits cannot hold 59, so seconds are kept in pairs: 59 is stored as 29 and comes back as
    // 58.
    fields.second_pairs = time.tm_sec / 2;
    fields.minute = time.tm_min;
    fields.hour = time.tm_hour;
    fields.day = time.tm_mday;
    fields.month = time.tm_mon + 1;
    // Only the year is clamped: a day in 1975 becomes the same day in 1980.
    fields.year = std::clamp(time.tm_year + kCalendarEpoch - kStampEpoch, 0, kStampYears - 1);
    return std::bit_cast<DosStamp>(fields);
}

std::tm calendar_from_stamp(DosStamp stamp) {
    const auto fields = std::bit_cast<StampFields>(stamp);
    std::tm time{};
    time.tm_sec = fields.second_pairs * 2;
    time.tm_min = fields.minute;
    time.tm_hour = fields.hour;
    time.tm_mday = fields.day;
    time.tm_mon = fields.month - 1;
    time.tm_year = fields.year + kStampEpoch - kCalendarEpoch;
    // Whether summer time applies is not recorded in a stamp; -1 marks it as unknown.
    time.tm_isdst = -1;
    return time;
}

DosStamp dos_now() {
    const DateTime now = machine_date_time();
    return stamp_from_calendar({.tm_sec = now.second,
                                .tm_min = now.minute,
                                .tm_hour = now.hour,
                                .tm_mday = now.day,
                                .tm_mon = now.month - 1,
                                .tm_year = now.year - kCalendarEpoch});
}

}  // namespace kestrel
