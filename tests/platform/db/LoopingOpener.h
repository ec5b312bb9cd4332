#pragma once
// Another program that tries to open a file over and over: a forked process making one try after
// the other until it is stopped, counting the tries that got in.
#include <algorithm>
#include <functional>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dbtest {

class LoopingOpener {
public:
    // Returns once the first try is made; `tryOpen(n)` makes the n-th try (an opening and its
    // close) and tells whether it got in.
    explicit LoopingOpener(const std::function<bool(long)>& tryOpen) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(stop_) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(stop_[1]);
            int gotIn = 0;
            bool told = false;
            for (long n = 0;; ++n) {
                pollfd p{stop_[0], POLLIN, 0};
                if (::poll(&p, 1, 0) > 0) break;
                try {
                    gotIn += tryOpen(n) ? 1 : 0;
                } catch (...) {
                }
                if (!told) told = ::write(ready[1], "r", 1) == 1;
            }
            ::_exit(std::min(gotIn, 100));
        }
        ::close(ready[1]);
        ::close(stop_[0]);
        char c = 0;
        if (::read(ready[0], &c, 1) != 1) child_ = -1;
        ::close(ready[0]);
    }
    ~LoopingOpener() { stop(); }
    LoopingOpener(const LoopingOpener&) = delete;
    LoopingOpener& operator=(const LoopingOpener&) = delete;

    // Stops the tries: how many got in, -1 when the process did not run or end as it should.
    int stop() {
        if (stop_[1] >= 0) ::close(stop_[1]);
        stop_[1] = -1;
        if (child_ <= 0) return -1;
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
        result_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result_;
    }

private:
    pid_t child_ = -1;
    int stop_[2] = {-1, -1};
    int result_ = -1;
};

} // namespace dbtest
