// The version dialog: modal, centred on the screen, closed by OK (Enter) or its close box.
#include "frm_Version.h"

#include "EmbeddedAssets.h"
#include "ProgramVersion.h"
#include "toolkit/Screen.h"

namespace {
FontSpec MakeFont(const char* name, double size, bool bold) {
  FontSpec font;
  font.Name = name;
  font.Size = size;
  font.Bold = bold;
  return font;
}

FormDesign VersionDesign() {
  FormDesign design;
  design.Name = "frm_Version";
  design.Caption = "ﾊﾞｰｼﾞｮﾝ情報";
  design.Border = BorderStyle::FixedDialog;
  design.ShowInTaskbar = false;
  design.IconFile = ProgramIconFile();
  design.Font = MakeFont("ＭＳ Ｐ明朝", 11.25, true);
  design.Left = 5910;
  design.Top = 8685;
  design.Width = 3945;
  design.Height = 1125;
  return design;
}

LabelDesign TextLabel(const char* name, int index, const char* caption, double left, double top, double width,
                      double height, FontSpec font) {
  LabelDesign design;
  design.Name = name;
  design.Index = index;
  design.Caption = caption;
  design.Left = left;
  design.Top = top;
  design.Width = width;
  design.Height = height;
  design.Transparent = false;  // the default, opaque background
  design.Font = std::move(font);
  return design;
}

LineDesign Rule(const char* name, double x1, double y, bool white, int widthPx) {
  LineDesign design;
  design.Name = name;
  design.X1 = x1;
  design.Y1 = y;
  design.X2 = 10330;
  design.Y2 = y;
  design.Color = RGB(255, 255, 255);
  design.DefaultColor = !white;
  design.WidthPx = widthPx;
  return design;
}
}  // namespace

Tfrm_Version frm_Version;

Tfrm_Version::Tfrm_Version() : Form(VersionDesign()) {}

void Tfrm_Version::CreateControls() {
  ButtonDesign ok;
  ok.Name = "Command1";
  ok.Caption = "OK";
  ok.Left = 3075;
  ok.Top = 120;
  ok.Width = 795;
  ok.Height = 345;
  ok.Font = MakeFont("ＭＳ Ｐゴシック", 9, false);
  ok.Default = true;
  command1_ = std::make_unique<CommandButton>(*this, ok);
  command1_->OnClick = [this] { Unload(); };

  label2_[0] = std::make_unique<Label>(
      *this, TextLabel("Label2", 0, "ぽこぽこレーサー", 645, 150, 2385, 285, MakeFont("ＭＳ Ｐ明朝", 9.75, true)));
  label2_[1] = std::make_unique<Label>(
      *this, TextLabel("Label2", 1, "Version " POKORACER_VERSION, 1515, 525, 1515, 285, MakeFont("Times New Roman", 9.75, true)));
  label1_ = std::make_unique<Label>(*this, TextLabel("Label1", -1, "ぽこぽこレーサー開発チーム", 780, 930,
                                                     2775, 225, MakeFont("ＭＳ Ｐゴシック", 9, false)));

  ImageDesign icon;
  icon.Name = "Image1";
  icon.Left = 105;
  icon.Top = 195;
  icon.Width = 480;
  icon.Height = 480;
  icon.Image = Picture::FromBitmapFile(ProgramIconFile());
  image1_ = std::make_unique<Image>(*this, icon);

  // An etched rule across the whole dialog between the version and the notice.
  lines_[0] = std::make_unique<LineControl>(*this, Rule("Line1(2)", -135, 870, true, 1));
  lines_[1] = std::make_unique<LineControl>(*this, Rule("Line1(3)", -45, 885, false, 2));
  lines_[2] = std::make_unique<LineControl>(*this, Rule("Line1(4)", -60, 870, true, 1));
}

void Tfrm_Version::DestroyControls() {
  command1_.reset();
  for (auto& label : label2_) label.reset();
  label1_.reset();
  image1_.reset();
  for (auto& line : lines_) line.reset();
}

void Tfrm_Version::OnLoad() {
  // Centred on the screen whatever its design position.
  Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
}
