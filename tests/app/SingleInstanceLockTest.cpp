/*
 * Tests the lock that keeps a second copy of the program from running. Copies in this process are
 * SingleInstanceLock objects on one path in a fresh temporary folder. A copy in another process is
 * a forked child that holds the lock until it is killed. The cases cover refusal while the lock is
 * held, handover once the holder is gone (destroyed or killed without cleanup), and a lock path
 * that cannot be created.
 */
#include "SingleInstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another copy of the program in its own process: it takes the lock and keeps it until it is
// killed, as a running copy would.
class OtherCopy {
public:
    // The parent blocks on a one-byte read from the pipe until the child has tried the lock, so
    // holdsTheLock reports the child's real result rather than racing it. If pipe or fork fails,
    // pid_ stays -1 or negative and holds_ stays false, which fails the test's ASSERT. The child
    // never returns into the test framework; it pauses until killed.
    explicit OtherCopy(const QString& lockPath) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            SingleInstanceLock lock(lockPath);
            const char answer = lock.acquire() ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        holds_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~OtherCopy() { kill(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool holdsTheLock() const { return holds_; }
    pid_t pid() const { return pid_; }
    // Ends it without any chance to clean up, as a crash or `kill -9` would.
    void kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Resetting the id makes a second kill, such as the one in the destructor after an
        // explicit kill, do nothing.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

class SingleInstanceLockTest : public ::testing::Test {
protected:
    QString lockPath() const { return folder_.filePath(QStringLiteral("korvela.lock")); }

    QTemporaryDir folder_;
};

} // namespace

TEST_F(SingleInstanceLockTest, OneCopyHoldsTheLockUntilItIsGone) {
    auto first = std::make_unique<SingleInstanceLock>(lockPath());
    ASSERT_TRUE(first->acquire());

    SingleInstanceLock second(lockPath());
    EXPECT_FALSE(second.acquire());
    // The refused copy reports the holder's process id; here the holder is this very process.
    EXPECT_EQ(second.holder(), QCoreApplication::applicationPid());

    first.reset();
    // Destroying the first lock releases it, so a copy once refused can acquire it afterwards.
    EXPECT_TRUE(second.acquire());
}

TEST_F(SingleInstanceLockTest, ACopyKilledWhileHoldingTheLockDoesNotBlockTheNextStart) {
    OtherCopy running(lockPath());
    ASSERT_TRUE(running.holdsTheLock());
    {
        SingleInstanceLock refused(lockPath());
        EXPECT_FALSE(refused.acquire()) << "a running copy's lock was taken over";
        EXPECT_EQ(refused.holder(), running.pid());
    }

    running.kill();
    // The lock file outlives its killed holder, yet the next acquire succeeds and records this
    // process as the holder.
    ASSERT_TRUE(QFile::exists(lockPath())) << "the killed copy had no chance to remove its lock";

    SingleInstanceLock next(lockPath());
    EXPECT_TRUE(next.acquire());
    EXPECT_EQ(next.holder(), QCoreApplication::applicationPid());
}

TEST_F(SingleInstanceLockTest, ALockThatCannotBeMadeLetsTheProgramRun) {
    SingleInstanceLock lock(folder_.filePath(QStringLiteral("no such folder/korvela.lock")));
    // A lock that cannot be made does not keep the program from starting.
    EXPECT_TRUE(lock.acquire());
}
