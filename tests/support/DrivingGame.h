// A game started as the player starts one, for the programs that measure a running game (benchmarks, request
// counts): no test framework needed.
#pragma once

// Starts from a program that has just started: virtual time at 100000 ms, a fixed random seed, the start panel's
// first car clicked, and the first "player" pass run.
void StartDrivingGame();
