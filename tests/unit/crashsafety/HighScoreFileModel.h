// What a high-score file may hold while a writer is being killed: a strict reading of the file, and the tables
// that RecordHighScore passes through, one per record (each record is one replacement of the file).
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
// from `start`: element 0 is `start`, then one table per record (the entries moved down by one, the fifth lost,
// the new entry in HISCORE1). A table in between, half shifted, is never a whole table of the file. `stamp` is the
// date and time of every new entry.
std::vector<ScoreTable> TablesWhileRecording(const ScoreTable& start, const std::vector<std::string>& distances,
                                             const std::string& stamp);

std::string Describe(const ScoreTable& table);
