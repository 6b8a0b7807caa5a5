#include "support/crash_report.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace kestrova::testing {
namespace {

// Prepared before any crash: the handler may only use async-signal-safe calls.
char pidText[24];
char header[96];
bool gdbFound = false;

void writeText(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void onCrash(int signal) {
    writeText(header);
    writeText(strsignal(signal));
    writeText("\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    if (gdbFound) {
        writeText("All threads:\n");
        const pid_t child = fork();
        if (child == 0) {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            execl("/usr/bin/gdb", "gdb", "-batch", "-nx", "-p", pidText, "-ex",
                  "thread apply all bt", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (child > 0) waitpid(child, nullptr, 0);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void reportCrashes() {
    std::snprintf(pidText, sizeof pidText, "%d", static_cast<int>(getpid()));
    std::snprintf(header, sizeof header, "\n*** test program %s crashed: ", pidText);
    gdbFound = access("/usr/bin/gdb", X_OK) == 0;
    // Lets gdb attach to this process where the kernel limits tracing to ancestors.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    void* warmUp[1];
    backtrace(warmUp, 1);  // loads the unwinder now rather than inside the handler

    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
}

}  // namespace kestrova::testing
