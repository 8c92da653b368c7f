// What a high-score file may hold while a writer is being killed: a strict reading of the file, and the tables
// that the writes of RecordHighScore pass through, one per profile write.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// HISCORE1 to HISCORE5 in order; "" for an empty or missing slot.
using ScoreTable = std::array<std::string, 5>;

// Reads `bytes` as a high-score file: only the section "Data", only the keys HISCORE1..HISCORE5 (each at most
// once), every value either empty or "yyyy/mm/dd hh:mm:ss,distance", every line ended. Anything else (a torn
// write, a foreign line, a duplicate key) gives nothing and a reason in `why`.
std::optional<ScoreTable> ReadScoreFile(const std::string& bytes, std::string& why);

// The file text of a table as our own seed files are written.
std::string ScoreFileText(const ScoreTable& table);

// The tables a file passes through while distances that beat every stored one are recorded in turn, starting
// from `start`: element 0 is `start`, then one table per profile write (the shift of the four upper entries down
// by one, fifth first, then the new entry into HISCORE1). `stamp` is the date and time of every new entry.
std::vector<ScoreTable> TablesWhileRecording(const ScoreTable& start, const std::vector<std::string>& distances,
                                             const std::string& stamp);

// Profile writes that one such recording makes.
constexpr int WritesPerRecord = 5;

std::string Describe(const ScoreTable& table);
