#pragma once

#include <sys/types.h>

// Real-time priority for the sound loop's thread. Root (or a thread allowed
// by RLIMIT_RTPRIO) gets it from the kernel directly; a desktop user gets it
// from RealtimeKit, the desktop's service that grants it to threads of
// unprivileged processes over the system bus. Where neither is there the
// thread keeps its normal priority; that is written to the log once per
// process.
namespace platforma::pulse::czas_rzeczywisty {

// What a request achieved.
enum class Wynik { bezposrednio, przezRealtimeKit, brak };

// Asks RealtimeKit to make thread `tid` of this process SCHED_RR at
// `priorytet`, lowered to the service's MaxRealtimePriority, after lowering
// RLIMIT_RTTIME to the service's RTTimeUSecMax (which it requires). The
// system bus is DBUS_SYSTEM_BUS_ADDRESS, else the standard socket. Blocks for
// a few bounded bus round trips: never on the audio thread or the main
// thread. True when the service granted it.
bool poprosRealtimeKit(pid_t tid, int priorytet);

// For the calling thread, once per thread: SCHED_RR at `priorytet` (with
// SCHED_RESET_ON_FORK) from the kernel when allowed; otherwise the thread's id
// goes to a pool thread that asks RealtimeKit, so the caller never waits.
// Gives bezposrednio, or brak when the request went to RealtimeKit (or this
// thread asked before).
Wynik podniesBiezacyWatek(int priorytet);

} // namespace platforma::pulse::czas_rzeczywisty
