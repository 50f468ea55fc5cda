#pragma once
// What the command-line hosts undo when a signal ends them early: the
// temporary files of their outputs are removed and a helper process they
// started (a private X server) is stopped, then the process ends as the
// signal asks (the shell sees 128 + the signal's number).
//
// The signals are SIGHUP, SIGINT, SIGTERM and those a pipe or a full disk
// brings (SIGPIPE, SIGXFSZ). A signal the parent left ignored stays ignored
// (a job started with nohup, or in the background of a script).
//
// The handler only reads a fixed table of entries and calls unlinkat, kill,
// sigaction and raise, which are safe in a signal handler. Entries are added
// and removed on any thread; use InterruptsHeld around a step that creates
// or removes what an entry names, so that no signal lands in between.
#include <sys/types.h>

#include <csignal>

namespace render {

// Installs the handlers (once; later calls do nothing).
void installInterruptCleanup();

// Signals of the list above are held back on this thread while it lives, and
// delivered when it goes.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_{};
};

// One entry of the table: a file (name inside an open folder) to remove, or
// a process to stop with SIGTERM. Empty when the table is full (it holds
// more than the hosts ever need at once) or after clear().
class InterruptCleanupEntry {
public:
    InterruptCleanupEntry() = default;
    ~InterruptCleanupEntry() { clear(); }
    InterruptCleanupEntry(const InterruptCleanupEntry&) = delete;
    InterruptCleanupEntry& operator=(const InterruptCleanupEntry&) = delete;

    // name is at most kMaxName characters; the folder descriptor must stay
    // open until clear().
    static constexpr int kMaxName = 63;
    void removeFileOnInterrupt(int folder, const char* name);
    void stopProcessOnInterrupt(pid_t process);
    void clear();

private:
    // Takes a slot for a file to remove (process 0) or a process to stop.
    void fill(int folder, pid_t process, const char* name);

    int slot_ = -1;
};

} // namespace render
