// Between DOS time stamps and the calendar.
#pragma once

#include <ctime>

#include "platform/dos/directory.h"

namespace kestrel {

DosStamp stamp_from_calendar(const std::tm& time);  // years outside 1980 to 2107 are pulled in
std::tm calendar_from_stamp(DosStamp stamp);

}  // namespace kestrel
