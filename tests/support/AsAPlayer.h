// Runs a check as an ordinary player would, giving up root when the tests have it, because root may write into any
// file and folder and so cannot see what permissions refuse a player: in a child process, or for a while in this one.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

// The check's answer in the child; a child that could not become the user "nobody" fails the test.
inline bool AnswerAsAPlayer(const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
    }
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "the child could not become an ordinary user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// For checks that must run in this very process, such as a whole game on the toolkit, whose worker threads would
// not survive a fork. While the object lives, a process running as root has the real and effective ids of the
// user "nobody" and no supplementary groups; root stays its saved id, from which the destructor takes its rights
// back. Ok() is false when the change could not be made (the test must then fail).
class ActingAsAPlayer {
 public:
  ActingAsAPlayer() {
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    groups_.resize(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    if (nobody == nullptr || getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0 ||
        getresgid(&realGid_, &effectiveGid_, &savedGid_) != 0 || setgroups(0, nullptr) != 0) {
      ok_ = false;
      return;
    }
    switched_ = true;
    ok_ =
        setresgid(nobody->pw_gid, nobody->pw_gid, savedGid_) == 0 && setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0;
  }
  ~ActingAsAPlayer() {
    if (!switched_) return;
    const bool back = setresuid(0, 0, 0) == 0 && setresgid(realGid_, effectiveGid_, savedGid_) == 0 &&
                      setgroups(groups_.size(), groups_.data()) == 0;
    if (!back) std::abort();  // the tests that follow would run with the wrong rights
  }
  ActingAsAPlayer(const ActingAsAPlayer&) = delete;
  ActingAsAPlayer& operator=(const ActingAsAPlayer&) = delete;

  bool Ok() const { return ok_; }

 private:
  bool ok_ = true;
  bool switched_ = false;
  gid_t realGid_ = 0, effectiveGid_ = 0, savedGid_ = 0;
  std::vector<gid_t> groups_;
};
