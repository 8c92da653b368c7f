// The loaded forms: how their windows present themselves, the titles the desktop scripts find them by, every
// load starting from the design, their pictures and shapes, the gauge's figures and the popup menu tree.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "frm_RGN_Picture.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Screen.h"

// Found by the failure messages through the type's namespace.
void PrintTo(const WindowPresentation& p, std::ostream* out) {
  *out << "{framed " << p.framed << ", resizable " << p.resizable << ", onTop " << p.onTop << ", inTaskbar "
       << p.inTaskbar << ", takesFocus " << p.takesFocus << ", acceptsInput " << p.acceptsInput << "}";
}

namespace {
class FormDesignTest : public GameTest {};

// The game's windows sit on the desktop like stickers: no frame, above every ordinary window, out of the taskbar,
// and never taking the keyboard focus from what the player is typing into. The car and the gauge let presses fall
// through to nothing; the others take them.
TEST_F(FormDesignTest, GameWindowsAreFramelessOnTopOutOfTheTaskbarAndTakeNoFocus) {
  const WindowPresentation takesPresses{.onTop = true, .acceptsInput = true};
  const WindowPresentation ignoresPresses{.onTop = true, .acceptsInput = false};
  const std::pair<Form*, WindowPresentation> rows[] = {
      {&MainForm, takesPresses}, {&frmStart, takesPresses},    {&FrmTalkWindow, takesPresses},
      {&frmYAMA, takesPresses},  {&frmStone, takesPresses},    {&FrmBG2, takesPresses},
      {&FrmDummy, takesPresses}, {&frmPlayer, ignoresPresses}, {&frmGuage, ignoresPresses},
  };
  for (const auto& [form, want] : rows) {
    SCOPED_TRACE(form->Design().Name);
    EXPECT_EQ(form->Presentation(), want);
    EXPECT_EQ(form->Enabled(), want.acceptsInput);
  }
}

// Forms with a border are dialogs: framed, above the game's windows and taking the focus when shown. The version
// dialog has a fixed size and no taskbar entry of its own; the menu's form and the picture store, never shown,
// keep a plain sizable frame and a taskbar entry.
TEST_F(FormDesignTest, DialogsAreFramedAboveTheGameAndTakeTheFocus) {
  const WindowPresentation versionDialog{.framed = true, .onTop = true, .takesFocus = true, .acceptsInput = true};
  const WindowPresentation plainWindow{
      .framed = true, .resizable = true, .onTop = true, .inTaskbar = true, .takesFocus = true, .acceptsInput = true};
  EXPECT_EQ(frm_Version.Presentation(), versionDialog);
  EXPECT_EQ(frmMenu.Presentation(), plainWindow);
  EXPECT_EQ(frm_RGN_Picture.Presentation(), plainWindow);
}

// No form but the balloon shows itself when it loads: the game shows each when it wants it, and never shows the menu's
// form and the picture store, which only hold the popup menu and the pictures.
TEST_F(FormDesignTest, LoadingAFormDoesNotShowIt) {
  for (Form* form : std::initializer_list<Form*>{&MainForm, &frm_Version, &frmPlayer, &frmStart, &frmMenu, &frmGuage,
                                                 &frm_RGN_Picture, &frmYAMA, &frmStone, &FrmDummy, &FrmBG2}) {
    form->Load();
    EXPECT_FALSE(form->Visible()) << form->Design().Name << " is shown by its own load";
  }
}

// The desktop scripts tell the start panel, the bridge and the scenery apart by their window titles; the bridge's
// and the scenery's windows are of one size.
TEST_F(FormDesignTest, WindowTitlesTheDesktopScriptsFindTheWindowsBy) {
  EXPECT_EQ(frmStart.Caption(), "Form1");
  EXPECT_EQ(FrmBG2.Caption(), "Form1");
  EXPECT_EQ(frmYAMA.Caption(), "Form2");
}

// Every load starts from the design: positions, sizes, captions and colours set while loaded are forgotten.
TEST_F(FormDesignTest, EveryLoadStartsFromTheDesign) {
  for (Form* form : std::initializer_list<Form*>{&frmMenu, &FrmDummy, &frmStone}) {
    const FormDesign& design = form->Design();
    SCOPED_TRACE(design.Name);
    form->Move(design.Left + 150, design.Top + 300, design.Width + 450, design.Height + 600);
    form->SetCaption("changed");
    form->SetBackColor(RGB(1, 2, 3));
    form->Unload();
    EXPECT_EQ(form->Left(), design.Left);
    EXPECT_EQ(form->Top(), design.Top);
    EXPECT_EQ(form->Width(), design.Width);
    EXPECT_EQ(form->Height(), design.Height);
    EXPECT_EQ(form->Caption(), design.Caption);
    EXPECT_EQ(form->BackColor(), design.BackColor);
  }
}

// The design picture's pixels, moved up by `skipRows` rows, are the catalogue picture's.
void ExpectDesignPictureIs(const Form& form, int index, int width, int height, int skipRows = 0) {
  SCOPED_TRACE(form.Design().Name);
  const PicturePixels design(Picture::FromBitmapFile(form.Design().DesignPictureFile));
  const PicturePixels picture(frm_RGN_Picture.pPicture(static_cast<std::int16_t>(index)));
  ASSERT_EQ(design.Width(), width);
  ASSERT_EQ(design.Height(), height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) ASSERT_EQ(design.At(x, y), picture.At(x, y + skipRows)) << x << "," << y;
  }
}

TEST_F(FormDesignTest, DesignPicturesAreTheCataloguePictures) {
  ExpectDesignPictureIs(MainForm, 16, 16, 57);
  ExpectDesignPictureIs(frmPlayer, 17, 17, 11);
  ExpectDesignPictureIs(frmStart, 37, 81, 21);
  // The gauge's own picture lacks the top row of picture 34, which is background.
  ExpectDesignPictureIs(frmGuage, 34, 69, 35, 1);
  for (const Form* form : std::initializer_list<const Form*>{&frm_Version, &frmMenu, &FrmTalkWindow, &frmYAMA,
                                                             &frmStone, &FrmDummy, &FrmBG2}) {
    EXPECT_TRUE(form->Design().DesignPictureFile.empty()) << form->Design().Name;
  }
}

TEST_F(FormDesignTest, LoadHandlersShapeTheWindowsWithTheirPictures) {
  const std::pair<Form*, int> rows[] = {{&MainForm, 16}, {&frmStart, 37}, {&frmPlayer, 17}, {&frmGuage, 34}};
  for (const auto& [form, index] : rows) {
    SCOPED_TRACE(form->Design().Name);
    form->Load();
    EXPECT_TRUE(form->AutoRedraw()) << "its drawing is kept";
    EXPECT_EQ(form->Width(), GetPictureWidth(index));
    EXPECT_EQ(form->Height(), GetPictureHeight(index));
    const PixelSet outline = PictureOutlinePixels(index);
    EXPECT_EQ(WindowRegionPixels(*form), outline);
    const PicturePixels picture(frm_RGN_Picture.pPicture(static_cast<std::int16_t>(index)));
    for (const auto& [x, y] : outline) ASSERT_EQ(form->ImagePixel(x, y), picture.At(x, y)) << x << "," << y;
  }
}

TEST_F(FormDesignTest, TalkWindowLoadsJustBelowTheScreenAndShown) {
  FrmTalkWindow.Load();
  EXPECT_EQ(FrmTalkWindow.Top(), Screen::Height());
  EXPECT_EQ(FrmTalkWindow.Left(), 0);
  EXPECT_TRUE(FrmTalkWindow.Visible());
  // Every load puts it back there: reading Top after the unload loads the form afresh.
  FrmTalkWindow.Move(300, 600);
  FrmTalkWindow.Unload();
  EXPECT_EQ(FrmTalkWindow.Top(), Screen::Height());
}

// The gauge's two figures: transparent over the gauge's picture, one above the other inside it, in the fixed-pitch
// gothic, showing zeros until the game writes them; sized to their text, they keep their right edge.
TEST_F(FormDesignTest, GaugeFiguresAreRightAlignedLabelsInsideTheGaugePicture) {
  const double pictureWidth = GetPictureWidth(34);
  const double pictureHeight = GetPictureHeight(34);
  Label& upper = frmGuage.Label1();
  Label& lower = frmGuage.Label2();
  for (Label* label : {&upper, &lower}) {
    const LabelDesign& design = label->Design();
    SCOPED_TRACE(design.Name);
    EXPECT_EQ(design.Font.Name, "ＭＳ ゴシック");
    EXPECT_EQ(design.Font.Size, 8.25);
    EXPECT_FALSE(design.Font.Bold);
    EXPECT_TRUE(design.Transparent);
    EXPECT_EQ(label->Caption(), "0000.0");
    EXPECT_GE(design.Left, 0);
    EXPECT_LE(design.Left + design.Width, pictureWidth);
    EXPECT_GE(design.Top, 0);
    EXPECT_LE(design.Top + design.Height, pictureHeight);
  }
  EXPECT_LE(upper.Design().Top + upper.Design().Height, lower.Design().Top) << "the figures overlap";
  EXPECT_EQ(upper.Left() + upper.Width(), lower.Left() + lower.Width()) << "the figures' right edges differ";

  const double rightEdge = upper.Left() + upper.Width();
  upper.SetCaption("12.5");
  EXPECT_NEAR(upper.Left() + upper.Width(), rightEdge, 15);
  EXPECT_LT(upper.Width(), upper.Design().Width);
}

TEST_F(FormDesignTest, PopupMenuTreeInOrderWithItsSeparators) {
  struct Row {
    const char* name;
    const char* caption;
  };
  const Row top[] = {
      {"mh", "ハイスコア"}, {"sep003", "-"}, {"mstop", "休憩/休憩解除"}, {"sep002", "-"}, {"mver", "バージョン情報"},
      {"sep001", "-"},      {"mend", "終了"}};
  MenuItem& mpop = frmMenu.mpop();
  EXPECT_EQ(mpop.Name(), "mpop");
  EXPECT_EQ(mpop.Caption(), "mpop");
  ASSERT_EQ(mpop.Items().size(), std::size(top));
  for (std::size_t i = 0; i < std::size(top); ++i) {
    EXPECT_EQ(mpop.Items()[i]->Name(), top[i].name);
    EXPECT_EQ(mpop.Items()[i]->Caption(), top[i].caption);
    EXPECT_EQ(mpop.Items()[i]->IsSeparator(), std::string(top[i].caption) == "-");
  }
  const MenuItem& mh = *mpop.Items()[0];
  ASSERT_EQ(mh.Items().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mh.Items()[i].get(), &frmMenu.mhiscore(i));
  for (std::size_t i = 1; i < std::size(top); ++i) EXPECT_TRUE(mpop.Items()[i]->Items().empty());

  // The popup as the player sees it: depth-first, the five score lines right after their submenu.
  DismissNextPopup();
  Press(MainForm.LabelUp(), 2);
  ASSERT_FALSE(ModalHistory().empty());
  std::vector<std::string> want{"ハイスコア"};
  for (int i = 0; i < 5; ++i) want.push_back(frmMenu.mhiscore(i).Caption());
  want.insert(want.end(), {"-", "休憩/休憩解除", "-", "バージョン情報", "-", "終了"});
  EXPECT_EQ(ModalHistory().back().kind, ModalKind::PopupMenu);
  EXPECT_EQ(ModalHistory().back().items, want);
}
}  // namespace
