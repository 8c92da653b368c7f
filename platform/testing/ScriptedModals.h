// Scripted answers to modal requests and the history of every request made, for tests.
#pragma once

#include <cstddef>
#include <vector>

#include "win32/MessageBox.h"

// A queued answer is used (and removed) before the default handler is asked.
void QueueModalAnswer(ModalHandler answer);
void ClearModalAnswers();
std::size_t QueuedModalAnswerCount();

// Every modal request made since the program started (or since the history was cleared), in order.
const std::vector<ModalRequest>& ModalHistory();
void ClearModalHistory();
