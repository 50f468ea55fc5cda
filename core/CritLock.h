#pragma once
// The system's one locking primitive: a re-entrant lock. A thread that holds it
// may enter it again and must leave it as often as it entered.
#include <mutex>

class CritLock {
public:
    CritLock() = default;
    CritLock(const CritLock&) = delete;
    CritLock& operator=(const CritLock&) = delete;

    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

// Enters the lock for its scope; a null lock is ignored.
class CritLockGuard {
public:
    explicit CritLockGuard(CritLock* lock) : lock_(lock) {
        if (lock_ != nullptr)
            lock_->Enter();
    }
    ~CritLockGuard() {
        if (lock_ != nullptr)
            lock_->Leave();
    }
    CritLockGuard(const CritLockGuard&) = delete;
    CritLockGuard& operator=(const CritLockGuard&) = delete;

private:
    CritLock* lock_;
};
