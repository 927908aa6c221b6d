// "Select Report Type": the reports of the job, to a printer or a file.
#pragma once

namespace kestrel {

void rep_reports_menu();

}  // namespace kestrel
