// Kills a writing process at random moments and checks that every reopen finds a sound database
// in which each key holds exactly a committed value: never torn, never older than the last commit
// the writer reported.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "platform/storage/SqlitePrefsStore.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;
using testing::IntegrityOf;

constexpr int kKeys = 7;  // odd, so each key gets ints and strings in turn
constexpr int kKills = 200;
constexpr int kRoundSpan = 1000000;  // sequence numbers of one round; far more than a round writes

std::string Key(int index) {
    return "crash_key_" + std::to_string(index);
}

// A string whose every byte follows from `seq`, from a few bytes to several pages long.
std::string Payload(int seq) {
    std::string text = "seq:" + std::to_string(seq) + ":";
    size_t length = static_cast<size_t>(seq) * 7919u % 6000u;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (seq + i * 31) % 26);
    return text + ":end";
}

// Odd sequence numbers are written as strings, even ones as ints, each under key seq % kKeys.
[[noreturn]] void WriteForever(const std::string& path, int first, int reportFd) {
    SetLogToStderr(false);
    auto store = SqlitePrefsStore::Open(path);
    if (!store) _exit(3);
    for (int seq = first;; ++seq) {
        if (seq % 2) {
            store->SetString(Key(seq % kKeys), Payload(seq));
        } else {
            store->SetInt(Key(seq % kKeys), seq);
        }
        if (store->UnsavedCount() != 0) _exit(4);
        if (write(reportFd, &seq, sizeof seq) != sizeof seq) _exit(5);
    }
}

struct Round {
    int lastReported = 0;  // 0: nothing reported
    bool killedBySignal = false;
};

// Kills the writer `life` after it starts, or after its first commit when `afterFirstCommit` (so that
// a slow start on a loaded machine does not turn every kill into a kill during opening).
Round RunAndKill(const std::string& path, int first, std::chrono::microseconds life, bool afterFirstCommit) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteForever(path, first, fds[1]);
    }
    close(fds[1]);

    Round round;
    std::string pending;
    auto take = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<size_t>(n));
        size_t whole = pending.size() / sizeof(int) * sizeof(int);
        if (whole) std::memcpy(&round.lastReported, pending.data() + whole - sizeof(int), sizeof(int));
        pending.erase(0, whole);
        return true;
    };
    if (afterFirstCommit) {
        auto giveUp = Clock::now() + std::chrono::seconds(5);
        while (round.lastReported == 0 && Clock::now() < giveUp) take(100);
    }
    auto deadline = Clock::now() + life;
    while (Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        take(static_cast<int>(std::max<long long>(left, 0)));
    }
    kill(child, SIGKILL);
    while (take(1000)) {
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    round.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!round.killedBySignal && WIFEXITED(status))
        ADD_FAILURE() << "writer exited with " << WEXITSTATUS(status);
    return round;
}

// The sequence number a stored value stands for, or nullopt when it is no value the writer made.
std::optional<int> SeqOf(SqlitePrefsStore& store, int key) {
    std::string k = Key(key);
    if (store.KindOf(k) == PrefKind::Int) {
        int seq = store.GetInt(k);
        if (seq % 2 != 0 || seq % kKeys != key) return std::nullopt;
        return seq;
    }
    std::string text = store.GetString(k);
    int seq = 0;
    if (std::sscanf(text.c_str(), "seq:%d:", &seq) != 1 || seq % 2 != 1 || seq % kKeys != key)
        return std::nullopt;
    if (text != Payload(seq)) return std::nullopt;  // torn
    return seq;
}

TEST(PrefsCrash, KilledWriterLeavesOnlyCommittedValues) {
    testing::TempDir dir;
    std::string path = dir.File("prefs.db");
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> lifeUs(0, 8000);

    std::optional<int> held[kKeys];  // what each key held after the previous round
    int survived = 0, quietRounds = 0;
    long long committed = 0;
    auto started = Clock::now();
    for (int r = 1; r <= kKills; ++r) {
        SCOPED_TRACE("kill " + std::to_string(r));
        int first = r * kRoundSpan;
        Round round = RunAndKill(path, first, std::chrono::microseconds(lifeUs(rng)), r % 2 == 0);
        ASSERT_TRUE(round.killedBySignal);
        // On a slow machine (or under emulation) a kill can land before the writer made its file;
        // then nothing was committed, and there is nothing to check yet.
        if (round.lastReported == 0 && access(path.c_str(), F_OK) != 0) {
            ++quietRounds;
            ++survived;
            continue;
        }

        ASSERT_EQ(IntegrityOf(path), "ok");
        testing::LogRecorder log;
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store);
        ASSERT_EQ(log.Count(LogLevel::Error), 0) << log.All();

        int last = round.lastReported;  // every seq from `first` to `last` was committed
        if (last == 0) ++quietRounds;
        committed += last ? last - first + 1 : 0;
        int next = last ? last + 1 : first;  // the one write that may have committed unreported
        for (int key = 0; key < kKeys; ++key) {
            std::optional<int> expected = held[key];
            if (last >= first) {
                int newest = last - ((last - key) % kKeys + kKeys) % kKeys;
                if (newest >= first) expected = newest;
            }
            std::optional<int> found;
            if (store->HasKey(Key(key))) {
                found = SeqOf(*store, key);
                ASSERT_TRUE(found) << "key " << key << " holds a value never written: "
                                   << store->GetString(Key(key)).substr(0, 40);
            }
            bool ok = found == expected || (found && *found == next && next % kKeys == key);
            ASSERT_TRUE(ok) << "key " << key << " holds " << (found ? std::to_string(*found) : "nothing")
                            << ", expected " << (expected ? std::to_string(*expected) : "nothing")
                            << " (last reported " << last << ")";
            held[key] = found;
        }
        ++survived;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("survived %d kills in %.1f s: %lld commits checked, %d kills before the first commit\n",
                survived, seconds, committed, quietRounds);
    EXPECT_EQ(survived, kKills);
}

}  // namespace
}  // namespace ts
