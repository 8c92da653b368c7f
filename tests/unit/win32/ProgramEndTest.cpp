// Ending the program: the process ends with the exit code unless a test handler leaves by an exception.
#include <gtest/gtest.h>

#include "win32/ProgramEnd.h"

namespace {
struct ProgramEnded {
  int exitCode;
};

TEST(ProgramEndTest, HandlerSeesTheExitCodeAndLeavesByException) {
  SetProgramEndHandler([](int code) { throw ProgramEnded{code}; });
  try {
    EndProgramAtOnce(7);
    ADD_FAILURE() << "EndProgramAtOnce returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 7);
  }
  SetProgramEndHandler(nullptr);
}

TEST(ProgramEndDeathTest, WithoutHandlerTheProcessEndsWithTheCode) {
  SetProgramEndHandler(nullptr);
  EXPECT_EXIT(EndProgramAtOnce(3), ::testing::ExitedWithCode(3), "");
}

TEST(ProgramEndDeathTest, HandlerThatReturnsDoesNotStopTheEnd) {
  EXPECT_EXIT(
      {
        SetProgramEndHandler([](int) {});
        EndProgramAtOnce(4);
      },
      ::testing::ExitedWithCode(4), "");
}
}  // namespace
