// Games that run out of fuel: the distance in the high-score file, the refreshed menu, the prompt and its answers;
// the stored table in the menu before any game has ended. On Linux and, under Wine, on Windows.
#include <sstream>

#include "HighScoreInPlay.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/App.h"

namespace {
using namespace high_score_in_play;

TEST_F(HighScoreInPlayTest, TheDistanceIsStoredWithTheDecimalsItNeeds) {
  struct Case {
    std::int32_t ticks;
    const char* text;
  };
  // The distance is the ticks divided by 100, without trailing zeros: 10 gives 0.1 and 1200 gives
  // 12, while 123405 keeps the inner zero of 1234.05.
  const Case cases[] = {{1, "0.01"}, {10, "0.1"}, {1200, "12"}, {1230, "12.3"}, {1234, "12.34"}, {123405, "1234.05"}};
  StartQuietGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts without a table, so it ranks first and the file holds just its one line.
    // Otherwise the previous case's entry would move down and stay in the file.
    std::filesystem::remove(IniFile());
    const ModalRequest prompt = RunOutOfFuelAfter(c.ticks, IDYES);
    EXPECT_EQ(prompt.kind, ModalKind::MessageBox);
    EXPECT_EQ(prompt.text, RankedPrompt(1));
    EXPECT_EQ(prompt.title, App::Title());
    EXPECT_EQ(prompt.flags, MB_YESNO | MB_DEFBUTTON1);
    EXPECT_EQ(ReadIni(), std::string("[Data]\r\nHISCORE1=") + Stamp + "," + c.text + "\r\n");
    EXPECT_EQ(Caption(0), std::string("１位：") + CaptionStamp + "  走行距離:" + c.text);
    EXPECT_EQ(Caption(1), "２位：(なし)");
    // Yes leads into a new game. It must be in "player" again, and past its first tick, before the
    // next case sets its fuel and distance.
    ASSERT_TRUE(RunUntilState("player"));
    ASSERT_TRUE(RunPasses(1));
  }
}

TEST_F(HighScoreInPlayTest, ADistanceBetweenStoredOnesTakesItsRankAndMovesTheRestDown) {
  WriteIni("[Data]\r\nHISCORE1=2024/05/06 07:08:09,50\r\nHISCORE2=2024/05/07 07:08:09,20\r\n");
  StartQuietGame();
  // 3000 ticks make 30, between the stored 50 and 20, so the 20 moves from rank 2 to rank 3.
  const ModalRequest prompt = RunOutOfFuelAfter(3000, IDNO);
  EXPECT_EQ(prompt.text, RankedPrompt(2));
  const std::string stored[] = {"2024/05/06 07:08:09,50", std::string(Stamp) + ",30", "2024/05/07 07:08:09,20", "", ""};
  for (int rank = 1; rank <= 5; ++rank) {
    EXPECT_EQ(ReadProfileValue("Data", "HISCORE" + std::to_string(rank)), stored[rank - 1]) << "rank " << rank;
  }
  // The move down writes the empty slots too.
  EXPECT_NE(ReadIni().find("\r\nHISCORE4=\r\n"), std::string::npos);
  EXPECT_NE(ReadIni().find("\r\nHISCORE5=\r\n"), std::string::npos);
  const std::string expected[] = {"１位：2024年05月06日 07:08:09  走行距離:50",
                                  std::string("２位：") + CaptionStamp + "  走行距離:30",
                                  "３位：2024年05月07日 07:08:09  走行距離:20", "４位：(なし)", "５位：(なし)"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Caption(i), expected[i]) << "item " << i;
}

// A whole game over read back from the file as it stands on disk: the rank in the prompt, the table in order with
// the fifth entry gone, every line of the other sections kept where it was, and CR LF line ends throughout.
TEST_F(HighScoreInPlayTest, AGameOverRewritesOnlyTheTableInACrLfFileWithOtherSections) {
  const std::string settings = "; written by hand\r\n[Settings]\r\nsound=off\r\n\r\n";
  const std::string tail = "[Tail]\r\nnote=keep me\r\n";
  WriteIni(settings + FullTable + tail);
  StartQuietGame();
  const ModalRequest prompt = RunOutOfFuelAfter(6500, IDNO);
  EXPECT_EQ(prompt.text, RankedPrompt(4));
  EXPECT_EQ(ReadIni(), settings +
                           "[Data]\r\nHISCORE1=2024/01/01 00:00:01,90\r\nHISCORE2=2024/01/01 00:00:02,80\r\n"
                           "HISCORE3=2024/01/01 00:00:03,70\r\nHISCORE4=" +
                           Stamp + ",65\r\nHISCORE5=2024/01/01 00:00:04,60\r\n" + tail);
  EXPECT_EQ(Caption(3), std::string("４位：") + CaptionStamp + "  走行距離:65");
  EXPECT_EQ(Caption(4), "５位：2024年01月01日 00:00:04  走行距離:60");
}

TEST_F(HighScoreInPlayTest, ADistanceThatDoesNotRankOnlyAsksWhetherToDriveOn) {
  const std::string& full = FullTable;
  WriteIni(full);
  StartQuietGame();
  // 5000 ticks make exactly 50, the same as the fifth entry: a tie does not push out a stored
  // score.
  const ModalRequest prompt = RunOutOfFuelAfter(5000, IDNO);
  EXPECT_EQ(prompt.text, DriveOn);
  EXPECT_EQ(prompt.flags, MB_YESNO | MB_DEFBUTTON1);
  // Compared byte for byte, so even rewriting the same entries in another layout would fail.
  EXPECT_EQ(ReadIni(), full);
  // The menu is refreshed all the same.
  EXPECT_EQ(Caption(4), "５位：2024年01月01日 00:00:05  走行距離:50");
}

TEST_F(HighScoreInPlayTest, YesStartsANewGameAtOnceWithTheSameCar) {
  StartQuietGame(2);
  ASSERT_TRUE(RunPasses(30));
  RunOutOfFuelAfter(500, IDYES);
  // After Yes, the pass that showed the prompt also unloads the game's windows. The next two
  // passes go through "next-stage" to "player", with no start panel in between.
  EXPECT_EQ(GameState, "start");
  EXPECT_EQ(Running, False);
  for (Form* form : std::initializer_list<Form*>{&MainForm, &frmPlayer, &frmGuage, &frmStone, &frmYAMA, &FrmBG2}) {
    EXPECT_FALSE(form->IsLoaded()) << form->Design().Name;
  }
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "next-stage");
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "player");
  EXPECT_FALSE(frmStart.IsLoaded()) << "the start panel came between the games";
  EXPECT_EQ(CarIndex, 2);
  // Each car has four pictures starting at 17, so car 2 begins at 17 + 2 * 4 = 25.
  EXPECT_EQ(CarPicture(), 25);
  EXPECT_EQ(Fuel, 6000);
  EXPECT_EQ(Distance, 0);
  EXPECT_EQ(frmGuage.Label1().Caption(), "0000.0");
  // The gauge shows hundredths of the fuel: a full 6000 reads 60.0.
  EXPECT_EQ(frmGuage.Label2().Caption(), "  60.0");
  // Reaching "player" only sets the game up. Its first tick comes with this pass, which takes the
  // distance from 0 to 1.
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(Running, True);
  EXPECT_EQ(Distance, 1);
}

TEST_F(HighScoreInPlayTest, NoEndsTheGameAndShowsTheStartPanel) {
  StartQuietGame(1);
  RunOutOfFuelAfter(500, IDNO);
  // Unlike after Yes, the windows go one pass later, on the way to "start-dlg"; the panel appears
  // in the pass after that.
  EXPECT_EQ(GameState, "game-over");
  EXPECT_EQ(Running, False);
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "start-dlg");
  EXPECT_FALSE(MainForm.IsLoaded());
  EXPECT_FALSE(frmPlayer.IsLoaded());
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "start-wait");
  EXPECT_TRUE(frmStart.Visible());
  EXPECT_EQ(frmStart.Left(), 0);
  EXPECT_EQ(frmStart.Top(), GroundLine - frmStart.Height());
}

TEST_F(HighScoreInPlayTest, AScoreWrittenIntoADamagedFileKeepsTheFilesOtherLines) {
  // Binary junk, but not the two bytes that mark a UTF-16 file.
  const std::string before[] = {std::string("\xFF\x00\x01 junk \x7F\x80\xFE", 11),
                                "[Other]",
                                "key=value",
                                "; a comment",
                                "a line without an equals sign",
                                "[Data]",
                                "Extra=keep me",
                                "HISCORE1=   ",
                                "[Tail]",
                                std::string("z=\x00\x01\x02", 5)};
  std::string bytes;
  // The file uses bare line feeds. getline would leave a carriage return at the end of a line, so
  // the comparison below also fails if the game changes the line ends.
  for (const std::string& line : before) bytes += line + "\n";
  WriteIni(bytes);
  StartQuietGame();
  // The blank HISCORE1 counts as a free slot, so 4200 ticks rank first with 42.
  const ModalRequest prompt = RunOutOfFuelAfter(4200, IDNO);
  EXPECT_EQ(prompt.text, RankedPrompt(1));

  std::vector<std::string> after;
  std::istringstream in(ReadIni());
  for (std::string line; std::getline(in, line);) after.push_back(line);
  // The entry replaces the blank line where it stands. An equal count shows that no lines for the
  // other ranks were added.
  ASSERT_EQ(after.size(), std::size(before));
  for (std::size_t i = 0; i < after.size(); ++i) {
    const std::string expected =
        before[i].starts_with("HISCORE1=") ? std::string("HISCORE1=") + Stamp + ",42" : before[i];
    EXPECT_EQ(after[i], expected) << "line " << i;
  }
}

// The submenu shows the file's table the first time it opens, long before a game of this run has ended: entries
// of earlier runs as the game wrote them, a value edited by hand to 600 characters cut to the menu's width.
TEST_F(HighScoreInPlayTest, TheMenuShowsTheStoredTableFromItsFirstOpening) {
  const std::string edited(600, 'x');
  // Ranks 3 and 5 are left out: a gap shows as an empty rank, and rank 4 does not move up to fill
  // it.
  WriteIni("[Data]\r\nHISCORE1=2024/05/06 07:08:09,123.45\r\nHISCORE2=" + edited +
           "\r\nHISCORE4=2024/05/07 07:08:09,20\r\n");
  for (int i = 0; i < 5; ++i) frmMenu.mhiscore(i).SetCaption("");  // as the program starts
  StartQuietGame();
  // No item has position -1, so the menu opens without a command being chosen.
  QueueModalAnswer([](const ModalRequest&) { return -1; });
  Press(MainForm.LabelUp(), 2);
  Release(MainForm.LabelUp(), 2);
  ASSERT_FALSE(ModalHistory().empty());
  const ModalRequest& menu = ModalHistory().back();
  ASSERT_EQ(menu.kind, ModalKind::PopupMenu);
  const std::vector<std::string> expected = {
      "ハイスコア",   "１位：2024年05月06日 07:08:09  走行距離:123.45", "２位：" + std::string(52, 'x') + "…",
      "３位：(なし)", "４位：2024年05月07日 07:08:09  走行距離:20",     "５位：(なし)"};
  // Checked first because the range below takes six items, the submenu's heading and its five
  // ranks; the menu's other commands may follow.
  ASSERT_GE(menu.items.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(menu.items.begin(), menu.items.begin() + 6), expected);
}
}  // namespace
