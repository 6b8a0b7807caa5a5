#include "console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "kestrova_engine.h"

namespace kestrova {

namespace {

// A program of the GUI subsystem starts with runtime streams that lead nowhere unless its
// parent handed it redirected handles.
bool StreamIsConnected(FILE* stream) {
    const intptr_t handle = ::_get_osfhandle(::_fileno(stream));
    return handle != -1 && handle != -2;
}

void ReopenOnConsole(FILE* stream) {
    if (std::freopen("CONOUT$", "w", stream) == nullptr && stream != stdout) {
        // At least let it write where standard output goes.
        ::_dup2(::_fileno(stdout), ::_fileno(stream));
    }
}

void FollowReopenedStreams() {
    std::ios::sync_with_stdio();
    kestrova_engine_resync_output_streams();
}

}  // namespace

void AttachConsoleForOutput() {
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        bool reopened = false;
        for (FILE* stream : {stdout, stderr}) {
            if (StreamIsConnected(stream)) continue;
            ReopenOnConsole(stream);
            reopened = true;
        }
        if (reopened) FollowReopenedStreams();
    } else if (::IsDebuggerPresent() && ::AllocConsole()) {
        ReopenOnConsole(stdout);
        ReopenOnConsole(stderr);
        FollowReopenedStreams();
    }
}

}  // namespace kestrova
