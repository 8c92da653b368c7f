// Reports of the program's own moves are settled in order; anything else is left for the toolkit.
#include <gtest/gtest.h>

#include "OwnMoveLedger.h"

namespace {
// Each test tells a fresh ledger which moves were asked for (Expect) and then hands it reports as
// they might arrive (Settle); true means the report answers an owed move, false that the toolkit
// must see it. Moves are owed per window and matched by the whole rectangle, place and size.
constexpr std::uint32_t Car = 0x1d;
constexpr std::uint32_t Balloon = 0x2c;
const QRect Ground(105, 1031, 17, 11);
const QRect Up1(105, 1029, 17, 11);
const QRect Up2(105, 1027, 17, 11);

TEST(OwnMoveLedger, ReportsOfOwnMovesAreSettledOnceEachAndInOrder) {
  OwnMoveLedger ledger;
  ledger.Expect(Car, Up1);
  ledger.Expect(Car, Up2);
  ledger.Expect(Balloon, Up1);
  EXPECT_TRUE(ledger.Settle(Car, Up1));
  EXPECT_FALSE(ledger.Settle(Car, Up1)) << "a report comes once; a second one is somebody else's move";
  EXPECT_TRUE(ledger.Settle(Balloon, Up1)) << "each window keeps its own moves";
}

TEST(OwnMoveLedger, ANewerReportSettlesTheOlderMovesItOvertook) {
  OwnMoveLedger ledger;
  ledger.Expect(Car, Up1);
  ledger.Expect(Car, Up2);
  EXPECT_TRUE(ledger.Settle(Car, Up2));
  // Up2 was asked for after Up1, so its report leaves nothing owed for the car.
  EXPECT_FALSE(ledger.Settle(Car, Up1)) << "the older move was settled with the newer report";
}

TEST(OwnMoveLedger, AMoveNobodyHereAskedForReachesTheToolkitAndSoDoWhatFollows) {
  OwnMoveLedger ledger;
  EXPECT_FALSE(ledger.Settle(Car, Ground)) << "no move owed";
  ledger.Expect(Car, Up1);
  ledger.Expect(Car, Up2);
  EXPECT_FALSE(ledger.Settle(Car, QRect(300, 20, 17, 11))) << "moved by someone else";
  // Up2 was still owed until the foreign report cleared the car's list.
  EXPECT_FALSE(ledger.Settle(Car, Up2)) << "after a foreign move the toolkit sees every report again";
  ledger.Expect(Car, Up1);
  EXPECT_FALSE(ledger.Settle(Car, QRect(105, 1029, 18, 11))) << "the same place at another size is no own move";
}

TEST(OwnMoveLedger, OnlyTheLatestMovesAreKept) {
  OwnMoveLedger ledger;
  ledger.Expect(Car, Ground);
  // These eight lie at y 1000 to 1007, so none of them can be mistaken for Ground at 1031.
  for (int i = 0; i < 8; ++i) ledger.Expect(Car, QRect(105, 1000 + i, 17, 11));
  EXPECT_FALSE(ledger.Settle(Car, Ground)) << "the oldest of nine was dropped";
}
}  // namespace
