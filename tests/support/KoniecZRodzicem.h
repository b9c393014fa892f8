#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

// Makes a helper process started by `proces` end with the test program (the
// thread that starts it), even when the program is killed before it can stop
// it: no server or player outlives a crashed test.
inline void konczZRodzicem(QProcess& proces, int sygnal = SIGTERM) {
    proces.setChildProcessModifier([sygnal] { ::prctl(PR_SET_PDEATHSIG, sygnal); });
}
