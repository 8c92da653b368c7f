// Many processes claim the desktop at the same instant, round after round: in every round exactly one gets it.
// The processes are forked after start-up and let go together through a pipe, so nothing but the claim itself
// separates them. Runs inside x-session.sh; exits 0 when every round had one winner.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "toolkit/SingleInstance.h"

namespace {
constexpr int Rounds = 50;
constexpr int Claimers = 8;

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (pipe(ends) != 0) std::perror("pipe");
    read = ends[0];
    write = ends[1];
  }
};

// One claimer: waits for the start, claims, reports '1' or '0', and holds what it got until the round is over, so
// that a winner's claim is still there when the last of the others tries.
[[noreturn]] void Claim(Pipe& start, Pipe& results, Pipe& roundOver) {
  close(start.write);
  close(results.read);
  close(roundOver.write);
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDERR_FILENO);  // the losers' one line each is not what this program checks
  char byte;
  [[maybe_unused]] const ssize_t started = read(start.read, &byte, 1);
  const char claimed = ClaimTheDesktop() ? '1' : '0';
  [[maybe_unused]] const ssize_t written = write(results.write, &claimed, 1);
  [[maybe_unused]] const ssize_t over = read(roundOver.read, &byte, 1);
  _exit(0);
}

// Returns how many of the claimers got the desktop, or -1 when a claimer did not report.
int RunRound() {
  Pipe start, results, roundOver;
  std::vector<pid_t> children;
  for (int i = 0; i < Claimers; ++i) {
    const pid_t child = fork();
    if (child == 0) Claim(start, results, roundOver);
    children.push_back(child);
  }
  close(start.read);
  close(results.write);
  close(roundOver.read);
  close(start.write);  // every claimer's read returns now
  int winners = 0;
  for (int i = 0; i < Claimers; ++i) {
    char claimed = 0;
    if (read(results.read, &claimed, 1) != 1) {
      winners = -1;
      break;
    }
    if (claimed == '1') ++winners;
  }
  close(roundOver.write);
  close(results.read);
  for (const pid_t child : children) waitpid(child, nullptr, 0);
  return winners;
}
}  // namespace

int main() {
  for (int round = 1; round <= Rounds; ++round) {
    const int winners = RunRound();
    if (winners != 1) {
      std::fprintf(stderr, "FAIL: round %d: %d of %d claimers got the desktop\n", round, winners, Claimers);
      return 1;
    }
  }
  std::printf("%d rounds of %d claimers started together: exactly one got the desktop in each\n", Rounds, Claimers);
  return 0;
}
