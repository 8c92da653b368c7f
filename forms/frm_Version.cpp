// The version dialog: modal, centred on the screen, closed by OK (Enter) or its close box.
#include "frm_Version.h"

#include "EmbeddedAssets.h"
#include "ProgramVersion.h"
#include "toolkit/Screen.h"

namespace {
const FontSpec Mincho{.Name = "ＭＳ Ｐ明朝", .Size = 9.75, .Bold = true};
const FontSpec Gothic{.Name = "ＭＳ Ｐゴシック", .Size = 9};

// Must stand above frm_Version: objects of one source file are initialised from top to bottom, and
// that form's constructor reads this design.
const FormDesign VersionDesign{.Name = "frm_Version",
                               .Caption = "ﾊﾞｰｼﾞｮﾝ情報",
                               .Role = "version-dialog",
                               .Border = BorderStyle::FixedDialog,
                               .ShowInTaskbar = false,
                               .IconFile = ProgramIconFile(),
                               .Font = {.Name = "ＭＳ Ｐ明朝", .Size = 11.25, .Bold = true},
                               .Left = 5910,
                               .Top = 8685,
                               .Width = 3945,
                               .Height = 1125};

// The dialog's texts sit on the default opaque background.
LabelDesign TextLabel(const char* name, int index, const char* caption, double left, double top, double width,
                      double height, FontSpec font) {
  // An index of -1 is passed for a label that belongs to no array. The font arrives by value, so
  // moving it into the design leaves the shared Mincho and Gothic constants intact.
  return {.Name = name,
          .Index = index,
          .Left = left,
          .Top = top,
          .Width = width,
          .Height = height,
          .Caption = caption,
          .Transparent = false,
          .Font = std::move(font)};
}

// One stroke of the etched rule, running to the dialog's right edge and beyond.
LineDesign Rule(const char* name, double x1, double y, bool white, int widthPx) {
  // Both ends share one y, which keeps the stroke level. X2 lies far beyond the dialog's width of
  // 3945 twips, so the stroke still reaches the edge if the dialog is made somewhat wider. With
  // white false, DefaultColor is set although Color is still filled in.
  return {.Name = name,
          .X1 = x1,
          .Y1 = y,
          .X2 = 10330,
          .Y2 = y,
          .Color = RGB(255, 255, 255),
          .DefaultColor = !white,
          .WidthPx = widthPx};
}
}  // namespace

Tfrm_Version frm_Version;

Tfrm_Version::Tfrm_Version() : Form(VersionDesign) {}

void Tfrm_Version::CreateControls() {
  command1_ = std::make_unique<CommandButton>(*this, ButtonDesign{.Name = "Command1",
                                                                  .Left = 3075,
                                                                  .Top = 120,
                                                                  .Width = 795,
                                                                  .Height = 345,
                                                                  .Caption = "OK",
                                                                  .Font = Gothic,
                                                                  .Default = true});
  // OK unloads the dialog instead of hiding it, so the next load runs OnLoad and centres it
  // afresh.
  command1_->OnClick = [this] { Unload(); };

  // Ends at 645 + 2385 = 3030 twips, just short of the OK button at 3075; a longer name needs both
  // moved.
  label2_[0] = std::make_unique<Label>(*this, TextLabel("Label2", 0, "ぽこぽこレーサー", 645, 150, 2385, 285, Mincho));
  // The version is joined to the text by the compiler, so POKORACER_VERSION has to be a string
  // literal.
  label2_[1] = std::make_unique<Label>(*this, TextLabel("Label2", 1, "Version " POKORACER_VERSION, 1515, 525, 1515, 285,
                                                        {.Name = "Times New Roman", .Size = 9.75, .Bold = true}));
  label1_ = std::make_unique<Label>(*this,
                                    TextLabel("Label1", -1, "ぽこぽこレーサー開発チーム", 780, 930, 2775, 225, Gothic));

  image1_ = std::make_unique<Image>(*this, ImageDesign{.Name = "Image1",
                                                       .Left = 105,
                                                       .Top = 195,
                                                       .Width = 480,
                                                       .Height = 480,
                                                       .Image = Picture::FromBitmapFile(ProgramIconFile())});

  // An etched rule across the whole dialog between the version and the notice.
  lines_[0] = std::make_unique<LineControl>(*this, Rule("Line1(2)", -135, 870, true, 1));
  // Lies 15 twips below the white stroke at 870, which is one pixel at 96 dpi; the two side by
  // side give the etched look. The negative X1 values start the strokes outside the left edge, so
  // no gap shows there.
  lines_[1] = std::make_unique<LineControl>(*this, Rule("Line1(3)", -45, 885, false, 2));
  lines_[2] = std::make_unique<LineControl>(*this, Rule("Line1(4)", -60, 870, true, 1));
}

// Leaves every pointer null while the form object itself lives on, which is why the accessors in
// the header call Load before they dereference. A control added to CreateControls needs its reset
// here too.
void Tfrm_Version::DestroyControls() {
  command1_.reset();
  for (auto& label : label2_) label.reset();
  label1_.reset();
  image1_.reset();
  for (auto& line : lines_) line.reset();
}

// Runs on each load, so a changed screen size is picked up the next time. On a screen 28800 twips
// wide, a dialog 3945 wide gets its left edge near 12427.
void Tfrm_Version::OnLoad() {
  // Centred on the screen whatever its design position.
  Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
}
