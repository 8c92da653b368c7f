// The forms as designed: borders, captions, colours, pictures, places and sizes, the load handlers, the menu tree.
#include <gtest/gtest.h>

#include <optional>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "frm_RGN_Picture.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Screen.h"

namespace {
class FormDesignTest : public GameTest {};

struct DesignRow {
  Form* form;
  const char* caption;
  BorderStyle border;
  bool inTaskbar;
  bool enabled;
  double left, top, width, height;
  std::optional<COLORREF> backColor = std::nullopt;
};

TEST_F(FormDesignTest, EveryFormHasItsDesignProperties) {
  const DesignRow rows[] = {
      {&MainForm, "", BorderStyle::None, false, true, 9285, 9915, 1560, 1185},
      {&frm_Version, "ﾊﾞｰｼﾞｮﾝ情報", BorderStyle::FixedDialog, false, true, 5910, 8685, 3945, 1125},
      {&frmPlayer, "", BorderStyle::None, false, false, 435, 9135, 3990, 1020},
      {&frmStart, "Form1", BorderStyle::None, false, true, 9240, 9945, 1575, 720, RGB(255, 255, 255)},
      {&frmMenu, "Form1", BorderStyle::Sizable, true, true, 5490, 9570, 1725, 75},
      {&frmGuage, "", BorderStyle::None, false, false, 600, 10125, 1620, 525},
      {&frm_RGN_Picture, "frm_RGN_Picture", BorderStyle::Sizable, true, true, 1410, 1545, 3015, 1770},
      {&FrmTalkWindow, "Form1", BorderStyle::None, false, true, 0, 0, 3060, 435},
      {&frmYAMA, "Form2", BorderStyle::None, false, true, 0, 0, 4680, 3195},
      {&frmStone, "Form2", BorderStyle::None, false, true, 0, 0, 4680, 3195},
      {&FrmDummy, "Form1", BorderStyle::None, false, true, 0, 0, 2205, 1020},
      {&FrmBG2, "Form1", BorderStyle::None, false, true, 0, 0, 2295, 615},
  };
  for (const DesignRow& row : rows) {
    const FormDesign& design = row.form->Design();
    SCOPED_TRACE(design.Name);
    EXPECT_EQ(design.Caption, row.caption);
    EXPECT_EQ(design.Border, row.border);
    EXPECT_EQ(design.ShowInTaskbar, row.inTaskbar);
    EXPECT_EQ(design.Enabled, row.enabled);
    EXPECT_EQ(design.Left, row.left);
    EXPECT_EQ(design.Top, row.top);
    EXPECT_EQ(design.Width, row.width);
    EXPECT_EQ(design.Height, row.height);
    if (row.backColor) {
      EXPECT_EQ(design.BackColor, *row.backColor);
    }
    // A loaded form starts from its design (before its load handler moves or shapes it).
    row.form->Load();
    EXPECT_EQ(row.form->Enabled(), row.enabled);
    if (row.form != &FrmTalkWindow) {
      EXPECT_FALSE(row.form->Visible()) << "shown by its own load";
    }
  }
  EXPECT_TRUE(MainForm.Design().AutoRedraw);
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
  for (const Form* form : std::initializer_list<const Form*>{&frm_Version, &frmMenu, &FrmTalkWindow, &frmYAMA, &frmStone, &FrmDummy, &FrmBG2}) {
    EXPECT_TRUE(form->Design().DesignPictureFile.empty()) << form->Design().Name;
  }
}

TEST_F(FormDesignTest, LoadHandlersShapeTheWindowsWithTheirPictures) {
  const std::pair<Form*, int> rows[] = {{&MainForm, 16}, {&frmStart, 37}, {&frmPlayer, 17}, {&frmGuage, 34}};
  for (const auto& [form, index] : rows) {
    SCOPED_TRACE(form->Design().Name);
    form->Load();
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

TEST_F(FormDesignTest, GaugeFiguresAreRightAlignedGothicLabels) {
  for (Label* label : {&frmGuage.Label1(), &frmGuage.Label2()}) {
    const LabelDesign& design = label->Design();
    SCOPED_TRACE(design.Name);
    EXPECT_EQ(design.Font.Name, "ＭＳ ゴシック");
    EXPECT_EQ(design.Font.Size, 8.25);
    EXPECT_FALSE(design.Font.Bold);
    EXPECT_EQ(design.Align, Alignment::Right);
    EXPECT_TRUE(design.Transparent);
    EXPECT_TRUE(design.AutoSize);
    EXPECT_EQ(design.Caption, "0000.0");
    EXPECT_EQ(label->Caption(), "0000.0");
    EXPECT_EQ(design.Left, 135);
    EXPECT_EQ(design.Width, 540);
    EXPECT_EQ(design.Height, 165);
  }
  EXPECT_EQ(frmGuage.Label1().Design().Top, 90);
  EXPECT_EQ(frmGuage.Label2().Design().Top, 300);
  // Sized to its text, a right-aligned label keeps its right edge.
  frmGuage.Label1().SetCaption("12.5");
  EXPECT_NEAR(frmGuage.Label1().Left() + frmGuage.Label1().Width(), 135 + 540, 15);
  EXPECT_LT(frmGuage.Label1().Width(), 540);
}

TEST_F(FormDesignTest, PopupMenuTreeInOrderWithItsSeparators) {
  struct Row {
    const char* name;
    const char* caption;
  };
  const Row top[] = {{"mh", "ハイスコア"}, {"sep003", "-"},  {"mstop", "休憩/休憩解除"}, {"sep002", "-"},
                     {"mver", "バージョン情報"}, {"sep001", "-"}, {"mend", "終了"}};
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
