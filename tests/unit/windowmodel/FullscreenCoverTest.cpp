// The window model under another program's fullscreen window, against native windows that record what they are
// sent: the shown game windows are hidden natively, nothing of the game is shown natively while the cover holds,
// and afterwards the windows the program shows come back in the order it raised them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingNativeWindow.h"
#include "toolkit/BackendWindowForTesting.h"
#include "toolkit/Form.h"
#include "toolkit/FullscreenCover.h"
#include "toolkit/WindowImpl.h"
#include "win32/Windows.h"

namespace {
using Calls = std::vector<std::string>;

FormDesign Design(const std::string& name, BorderStyle border = BorderStyle::None) {
  FormDesign design;
  design.Name = name;
  design.Caption = name;
  design.Border = border;
  return design;
}

// As the game raises its windows: to the top of the topmost ones, shown at the same time or not.
void RaiseOnTop(Form& form, bool show) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : 0);
  SetWindowPos(form.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
}

class FullscreenCoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackendWindowFactoryForTesting([this](WindowImpl&, const NativeWindowRequest& request) {
      return std::make_unique<RecordingNativeWindow>(calls, request);
    });
  }
  void TearDown() override {
    HoldWindowsUnderFullscreen(false);
    Form::UnloadAll();
    SetBackendWindowFactoryForTesting({});
  }

  // What reached the native windows since the last call.
  Calls TakeCalls() { return std::exchange(calls.showing, {}); }

  NativeCalls calls;
};

TEST_F(FullscreenCoverTest, ShownGameWindowsAreHiddenNativelyAndComeBackInTheOrderRaised) {
  Form course{Design("course")}, car{Design("car")}, gauge{Design("gauge")}, hidden{Design("hidden")};
  Form balloon{Design("balloon")}, dialog{Design("dialog", BorderStyle::FixedDialog)};
  for (Form* form : {&course, &car, &gauge, &hidden}) form->Load();
  // Raised bottom first in another order than they were made; the balloon is shown without a raise.
  RaiseOnTop(gauge, true);
  RaiseOnTop(course, true);
  RaiseOnTop(car, true);
  balloon.Show();
  dialog.Show();
  TakeCalls();

  HoldWindowsUnderFullscreen(true);
  EXPECT_EQ(TakeCalls(), (Calls{"Hide course", "Hide car", "Hide gauge", "Hide balloon"}))
      << "the shown game windows, not the dialog, which the window manager stacks";
  HoldWindowsUnderFullscreen(true);
  EXPECT_TRUE(TakeCalls().empty()) << "the game asks on every pass; the windows are hidden once";
  for (Form* form : {&course, &car, &gauge, &balloon, &dialog}) {
    EXPECT_TRUE(form->Visible()) << form->Design().Name << " as the program sees it";
  }
  EXPECT_FALSE(hidden.Visible());

  HoldWindowsUnderFullscreen(false);
  EXPECT_EQ(TakeCalls(), (Calls{"Show gauge", "Raise gauge", "Show course", "Raise course", "Show car", "Raise car",
                                "Show balloon", "Raise balloon"}));
  HoldWindowsUnderFullscreen(false);
  EXPECT_TRUE(TakeCalls().empty());
}

// What the program does with one window while the cover holds, beside another shown and raised before it.
TEST_F(FullscreenCoverTest, WindowsShownHiddenLoadedAndUnloadedUnderTheCoverComeBackAsTheProgramLeftThem) {
  enum class Before { Unloaded, Hidden, Shown };
  struct Case {
    const char* what;
    Before before;
    void (*during)(Form&);
    bool shownDuring;  // Visible() under the cover, as the program sees it
    bool back;         // shown natively afterwards
  };
  const Case cases[] = {
      {"shown", Before::Hidden, [](Form& f) { f.Show(); }, true, true},
      {"hidden", Before::Shown, [](Form& f) { f.Hide(); }, false, false},
      {"shown and hidden again", Before::Hidden,
       [](Form& f) {
         f.Show();
         f.Hide();
       },
       false, false},
      {"hidden and shown again", Before::Shown,
       [](Form& f) {
         f.Hide();
         f.SetVisible(true);
       },
       true, true},
      {"raised and shown", Before::Hidden, [](Form& f) { RaiseOnTop(f, true); }, true, true},
      {"raised without showing", Before::Hidden, [](Form& f) { RaiseOnTop(f, false); }, false, false},
      {"loaded and shown", Before::Unloaded, [](Form& f) { f.Show(); }, true, true},
      {"unloaded", Before::Shown, [](Form& f) { f.Unload(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form other{Design("other")}, window{Design("window")};
    RaiseOnTop(other, true);
    if (c.before != Before::Unloaded) window.Load();
    if (c.before == Before::Shown) window.Show();
    HoldWindowsUnderFullscreen(true);
    TakeCalls();

    c.during(window);
    EXPECT_EQ(window.IsLoaded() && window.Visible(), c.shownDuring);
    for (const std::string& call : TakeCalls()) EXPECT_NE(call.rfind("Show ", 0), 0u) << call << " under the cover";

    HoldWindowsUnderFullscreen(false);
    const Calls back =
        c.back ? Calls{"Show other", "Raise other", "Show window", "Raise window"} : Calls{"Show other", "Raise other"};
    EXPECT_EQ(TakeCalls(), back);
    EXPECT_EQ(window.IsLoaded() && window.Visible(), c.back);
    Form::UnloadAll();
  }
}
}  // namespace
