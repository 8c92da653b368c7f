// Runs a check as an ordinary player would: in a child process that gives up root when it has it, because root
// may write into any file and folder and so cannot see what permissions refuse a player.
#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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
