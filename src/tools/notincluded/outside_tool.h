// The stand-in for the outside programs whose work Kestrel does not include. Installed under each of their
// names, it says which tool was asked for, what to do instead, and returns where the caller expects.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine/program.h"
#include "tools/common/tool_screen.h"

namespace kestrel {

struct OutsideTool {
    std::string_view name;    // as the menus start it: "kspaint"
    std::string_view title;   // what it would have done
    std::string_view advice;  // what to do instead
    NextProgram back;         // where it returns when its arguments name no program
};

// Nothing for a name that is no such tool.
const OutsideTool* outside_tool(std::string_view name);

// The program that the arguments hand on to, as the assembly tools' and compakt's do, else the tool's own.
NextProgram outside_tool_return(const OutsideTool& tool, const Arguments& arguments);

int outside_tool_main(const Arguments& arguments);

}  // namespace kestrel
