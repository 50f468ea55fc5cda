// CreatePluginObject and its process-wide lock.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "PluginCreation.h"
#include "ZarvikVeltaro.h"

namespace {

// Each call must return its own object, so two live ones differ, and each is released separately;
// only the first is checked as an equaliser with 23 parameters.
TEST(PluginCreation, CreatesAFreshEqualiserEachTime) {
    IEffectBase* first = CreatePluginObject();
    IEffectBase* second = CreatePluginObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* plugin = dynamic_cast<ZarvikVeltaro*>(first);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->ParameterCount(), 23);
    plugin->release();
    dynamic_cast<ZarvikVeltaro*>(second)->release();
}

TEST(PluginCreation, TheLockIsOneReentrantLock) {
    CritLock& lock = PluginCreationLock();
    EXPECT_EQ(&lock, &PluginCreationLock());
    // The guard holds the creation lock until the end of the test, so CreatePluginObject and the
    // release both run while this thread already owns it.
    CritLockGuard outer(&lock);
    // Creating while this thread holds the lock must not deadlock.
    IEffectBase* plugin = CreatePluginObject();
    ASSERT_NE(plugin, nullptr);
    dynamic_cast<ZarvikVeltaro*>(plugin)->release();
}

// All eight threads spin on `go` and then start together, so the first call to PluginCreationLock
// and the creations overlap as closely as the test can make them.
TEST(PluginCreation, ConcurrentFirstUseAndCreationAreSafe) {
    constexpr int kThreads = 8;
    std::atomic<bool> go{false};
    std::vector<CritLock*> locks(kThreads);
    std::vector<IEffectBase*> plugins(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            locks[static_cast<std::size_t>(t)] = &PluginCreationLock();
            plugins[static_cast<std::size_t>(t)] = CreatePluginObject();
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    // The set drops repeated addresses, so a size of 1 means every thread got the same lock
    // object.
    EXPECT_EQ(std::set<CritLock*>(locks.begin(), locks.end()).size(), 1u);
    for (IEffectBase* plugin : plugins) {
        ASSERT_NE(plugin, nullptr);
        auto* equaliser = dynamic_cast<ZarvikVeltaro*>(plugin);
        ASSERT_NE(equaliser, nullptr);
        // Every object built under contention must report the same first-preset chunk length, 892,
        // with nothing half-built.
        EXPECT_EQ(equaliser->PresetAt(0)->chunk.Length(), 892);
        equaliser->release();
    }
}

} // namespace
