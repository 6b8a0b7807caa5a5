#pragma once

namespace kestrova {

// Connects standard output and error to a console: the console of the parent process when it
// has one (streams redirected by the parent are kept), or else a new console when a debugger
// is attached. Without either the program has no console.
void AttachConsoleForOutput();

}  // namespace kestrova
