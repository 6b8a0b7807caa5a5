#pragma once

namespace kestrova::testing {

// On a crash (a bad memory access, an abort, a bus or arithmetic fault) the test program
// writes the stacks of all its threads to standard error before it dies, through gdb when the
// machine has it and the crashing thread's own stack otherwise, so that a crash seen once in
// a test run can be read from its output.
void reportCrashes();

}  // namespace kestrova::testing
