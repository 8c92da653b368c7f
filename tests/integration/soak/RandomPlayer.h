// A random player for long runs of the game: the jump button, pause and resume, ending a game, choosing a car
// on the start panel, all delivered as window events arriving at random moments of the next pass.
#pragma once

#include <functional>
#include <random>

class RandomPlayer {
 public:
  explicit RandomPlayer(unsigned seed) : random_(seed) {}

  // Looks at the game between two passes and schedules what the player does during the next one.
  void PlanNextPass();

  struct Counts {
    int presses = 0, releases = 0, pauses = 0, resumes = 0, ends = 0, starts = 0, topUps = 0;
  };
  const Counts& Done() const { return done_; }

 private:
  bool Chance(double probability);
  int Between(int low, int high);
  // Runs `action` at a random moment of the next 60 ms of virtual time, inside the game's event processing.
  void Deliver(std::function<void()> action);
  void PlanStartPanel();
  void PlanPause();
  void PlanGame();
  // Presses the jump button or releases it, like a hand holding it for a few passes.
  void PlanButton();

  std::mt19937 random_;
  int passesAtPanel_ = 0;
  int passesPaused_ = 0;
  bool buttonDown_ = false;
  Counts done_;
};
