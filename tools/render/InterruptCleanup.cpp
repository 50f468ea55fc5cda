/*
 * Keeps a fixed table of sixteen slots that entries fill and the signal handler reads. On SIGHUP,
 * SIGINT, SIGTERM, SIGPIPE or SIGXFSZ, the handler removes the listed files and stops the listed
 * processes without allocating or locking. A slot moves from free to filling to ready and back to
 * free. claimSlot takes a free slot by compare-exchange, fill writes its fields and publishes them
 * with a release store, and the handler acquires the state before reading. Once done, the handler
 * restores the signal's default action and raises it again.
 */
#include "InterruptCleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace render {
namespace {

constexpr std::array kSignals = {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGXFSZ};

enum SlotState : int { kFree = 0, kFilling = 1, kReady = 2 };

// The handler reads an entry only while its state says ready; an entry's
// fields are written only while it is filling (release/acquire order them).
struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    pid_t process = 0;
    char name[InterruptCleanupEntry::kMaxName + 1] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the table without locks");

// When every slot is taken, an entry is left empty and its file or process is not undone on a
// signal.
std::array<Slot, 16> slots;
std::atomic<bool> installed{false};

void onInterrupt(int signal) {
    // Saved and restored because kill and unlinkat may change errno under the code the signal
    // interrupted.
    const int saved = errno;
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) != kReady)
            continue;
        // A positive process means a process to stop. Otherwise the name is removed relative to
        // the open folder descriptor.
        if (slot.process > 0)
            ::kill(slot.process, SIGTERM);
        else
            ::unlinkat(slot.folder, slot.name, 0);
    }
    // End as the signal asks: its default action, once this handler returns
    // and the signal is no longer held.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    errno = saved;
}

sigset_t signalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

// A free slot, now filling; -1 when the table is full.
int claimSlot() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int expected = kFree;
        // The compare-exchange lets only one thread move a given slot from free to filling.
        if (slots[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void installInterruptCleanup() {
    // Only the first call, on any thread, installs the handlers.
    if (installed.exchange(true))
        return;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_mask = signalSet(); // one handler at a time
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

InterruptsHeld::InterruptsHeld() {
    const sigset_t set = signalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void InterruptCleanupEntry::removeFileOnInterrupt(int folder, const char* name) {
    // A name of up to 63 characters fits the 64-byte buffer with its terminator. A longer one
    // clears the entry rather than storing a cut name that would remove a different file.
    if (std::strlen(name) <= static_cast<std::size_t>(kMaxName))
        fill(folder, 0, name);
    else
        clear();
}

void InterruptCleanupEntry::stopProcessOnInterrupt(pid_t process) {
    // A pid of zero or less is cleared rather than stored, since kill with such a pid signals
    // process groups.
    if (process > 0)
        fill(-1, process, "");
    else
        clear();
}

void InterruptCleanupEntry::fill(int folder, pid_t process, const char* name) {
    // Any earlier slot is freed first, so an entry holds at most one slot.
    clear();
    if ((slot_ = claimSlot()) < 0)
        return;
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    slot.folder = folder;
    slot.process = process;
    std::strcpy(slot.name, name);
    // The release store makes the fields written above visible to any reader that sees ready.
    slot.state.store(kReady, std::memory_order_release);
}

void InterruptCleanupEntry::clear() {
    if (slot_ < 0)
        return;
    // Once free, the handler skips this slot and claimSlot may hand it out again.
    slots[static_cast<std::size_t>(slot_)].state.store(kFree, std::memory_order_release);
    slot_ = -1;
}

} // namespace render
