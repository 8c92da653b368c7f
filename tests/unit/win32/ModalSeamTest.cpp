// The modal seam: queued answers, the default handler, unattended defaults and the request history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/ScriptedModals.h"
#include "win32/MessageBox.h"

namespace {
// Checks where a modal prompt gets its answer when nobody is there to click. A queued answer is
// used first, then the default handler, and without either a fixed answer that depends on the kind
// of prompt and its flags. The requests are also kept in a history that the tests read back.
// Queue, history and handler outlast a single test, so the fixture clears all three before and
// after each one.
class ModalSeamTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Handlers and answers capture locals of a test body by reference, so none may stay installed
  // once that body has returned.
  static void Reset() {
    ClearModalAnswers();
    ClearModalHistory();
    SetDefaultModalHandler(nullptr);
  }
};

TEST_F(ModalSeamTest, QueuedAnswerIsUsedOnceThenTheDefaultHandlerIsAsked) {
  int defaultCalls = 0;
  SetDefaultModalHandler([&](const ModalRequest&) {
    ++defaultCalls;
    return IDYES;
  });
  std::string seenText;
  QueueModalAnswer([&](const ModalRequest& request) {
    seenText = request.text;
    return IDNO;
  });
  EXPECT_EQ(QueuedModalAnswerCount(), 1u);

  // The default handler would have said IDYES, so IDNO with defaultCalls still at 0 shows that the
  // queue comes first.
  EXPECT_EQ(MessageBox(0, "Drive on?", "pokoracer", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(seenText, "Drive on?");
  EXPECT_EQ(QueuedModalAnswerCount(), 0u);
  EXPECT_EQ(defaultCalls, 0);

  EXPECT_EQ(MessageBox(0, "Again?", "title", MB_YESNO), IDYES);
  EXPECT_EQ(defaultCalls, 1);

  const std::vector<ModalRequest>& history = ModalHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].kind, ModalKind::MessageBox);
  EXPECT_EQ(history[0].text, "Drive on?");
  EXPECT_EQ(history[0].title, "pokoracer");
  EXPECT_EQ(history[0].flags, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(history[1].text, "Again?");
}

TEST_F(ModalSeamTest, AnswerThatOpensAnotherPromptGetsTheNextAnswer) {
  // The outer menu takes this answer, which opens a message box while it runs. That box takes the
  // second answer, IDOK, so the menu returns 2. This works only if an answer leaves the queue
  // before it is called, or the box would get this one again.
  QueueModalAnswer([](const ModalRequest&) { return MessageBox(0, "inner", "", MB_OK) == IDOK ? 2 : -1; });
  QueueModalAnswer([](const ModalRequest&) { return IDOK; });
  EXPECT_EQ(RunModal({ModalKind::PopupMenu, "menu", "", 0, {"a", "b", "c"}}), 2);
  // Requests are listed in the order they were opened: the menu comes first although the inner box
  // is finished before it.
  ASSERT_EQ(ModalHistory().size(), 2u);
  EXPECT_EQ(ModalHistory()[0].items, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ModalHistory()[1].text, "inner");
}

struct UnattendedCase {
  ModalKind kind;
  UINT flags;
  int expected;
};

class UnattendedAnswers : public ModalSeamTest, public ::testing::WithParamInterface<UnattendedCase> {};

TEST_P(UnattendedAnswers, PickTheDefaultButtonOrNoChoice) {
  EXPECT_EQ(RunModal({GetParam().kind, "text", "title", GetParam().flags, {}}), GetParam().expected);
}

// A message box follows its default-button flag, so MB_YESNO gives IDYES or IDNO. A menu answers
// -1 for no choice, since 0 could be an item's index, and a dialog answers 0.
INSTANTIATE_TEST_SUITE_P(WithoutHandler, UnattendedAnswers,
                         ::testing::Values(UnattendedCase{ModalKind::MessageBox, MB_OK, IDOK},
                                           UnattendedCase{ModalKind::MessageBox, MB_YESNO | MB_DEFBUTTON1, IDYES},
                                           UnattendedCase{ModalKind::MessageBox, MB_YESNO | MB_DEFBUTTON2, IDNO},
                                           UnattendedCase{ModalKind::PopupMenu, 0, -1},
                                           UnattendedCase{ModalKind::Dialog, 0, 0}));

TEST(ApplicationTitleTest, DefaultsToTheProgramNameAndCanBeSet) {
  const std::string before = ApplicationTitle();
  EXPECT_EQ(before, "pokoracer");
  SetApplicationTitle("another title");
  EXPECT_EQ(ApplicationTitle(), "another title");
  // The title lasts beyond this test, so the old one is put back.
  SetApplicationTitle(before);
}
}  // namespace
