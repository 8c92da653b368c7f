// Forms on Win32: load and unload around one long-lived object, showing, moving, modal dialogs and picture boxes.
#include "Win32Internal.h"
#include "Win32Role.h"
#include "toolkit/App.h"

// Builds the native window from the design, then the picture and the controls. Either flag makes a
// further call return at once, so a Load that arrives while the controls are being created cannot
// build a second window.
void Form::Load() {
  if (loaded_ || loading_) return;
  loading_ = true;
  ApplyDesign();
  CreateNative(nullptr, design_.Border == BorderStyle::None ? NativeKind::GameWindow : NativeKind::Dialog);
  const win::HWND native = impl_->native;
  PublishWindowRole(native, design_.Role);
  if (design_.Border == BorderStyle::Sizable) impl_->UseSizableFrame();
  if (design_.Border != BorderStyle::None && design_.ShowInTaskbar) {
    ::SetWindowLongPtrW(native, GWL_EXSTYLE, ::GetWindowLongPtrW(native, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  }
  if (designPicture_.IsEmpty()) designPicture_ = Picture::FromBitmapFile(design_.DesignPictureFile);
  if (icon_.IsEmpty()) icon_ = Picture::FromBitmapFile(design_.IconFile);
  if (!icon_.IsEmpty() && icon_.Data()->icon != nullptr) {
    ::SendMessageW(native, WM_SETICON, ICON_BIG, reinterpret_cast<::LPARAM>(icon_.Data()->icon));
    ::SendMessageW(native, WM_SETICON, ICON_SMALL, reinterpret_cast<::LPARAM>(icon_.Data()->icon));
  }
  ::EnableWindow(native, enabled_ ? TRUE : FALSE);
  impl_->mouseDown = [this](int button) {
    if (OnMouseDown) OnMouseDown(button, 0, 0, 0);
  };
  impl_->closeRequested = [this] { Unload(); };
  // The background goes in before the picture, because a picture smaller than the image leaves the
  // rest of it showing this colour.
  impl_->image.Fill(impl_->image.Rect(), ToPixel(backColor_));
  impl_->WholeImageChanged();
  DrawDesignPicture();
  loaded_ = true;
  // loaded_ is already true here while loading_ still holds, so code run by the creation sees a
  // loaded form. OnLoad waits until both flags have settled.
  CreateControls();
  loading_ = false;
  OnLoad();
}

// Clearing loaded_ first turns a nested or second Unload into a no-op. Only the native side and
// the controls go: the Form object stays and can be loaded again, and a modal loop running on it
// ends at its IsLoaded test.
void Form::Unload() {
  if (!loaded_) return;
  loaded_ = false;
  runTimeControls_.clear();
  DestroyControls();
  DestroyNative();
}

void Form::DrawDesignPicture() {
  if (designPicture_.IsEmpty() || !impl_) return;
  const PictureData& picture = *designPicture_.Data();
  impl_->BeforeDrawing(PixelArea{0, 0, picture.width, picture.height});
  PersistentImage& image = impl_->image;
  ::GdiFlush();
  // The picture is cropped, not stretched. A picture 640 wide in an image 600 wide gives 600
  // pixels per row, while the source still advances by 640.
  const int width = std::min(picture.width, image.width);
  for (int y = 0; y < std::min(picture.height, image.height); ++y) {
    std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width), width,
                image.Row(y));
  }
}

WindowPresentation Form::Presentation() {
  EnsureCreated();
  const win::HWND native = impl_->native;
  const auto style = ::GetWindowLongPtrW(native, GWL_STYLE);
  const auto exStyle = ::GetWindowLongPtrW(native, GWL_EXSTYLE);
  const bool owned = ::GetWindow(native, GW_OWNER) != nullptr;
  // WS_CAPTION is made of two style bits, so both must be present; a plain border alone sets one
  // of them and does not count as framed.
  return {.framed = (style & WS_CAPTION) == WS_CAPTION,
          .resizable = (style & WS_THICKFRAME) != 0,
          .onTop = (exStyle & WS_EX_TOPMOST) != 0,
          .inTaskbar = (exStyle & WS_EX_APPWINDOW) != 0 || (!owned && (exStyle & WS_EX_TOOLWINDOW) == 0),
          .takesFocus = (exStyle & WS_EX_NOACTIVATE) == 0,
          .acceptsInput = ::IsWindowEnabled(native) != FALSE};
}

void Form::Show() {
  EnsureCreated();
  impl_->ShowWindow();
}

void Form::Hide() {
  EnsureCreated();
  impl_->HideWindow();
}

void Form::ShowModal() {
  EnsureCreated();
  pk::ModalRequest request{pk::ModalKind::Dialog, design_.Name, caption_, 0, {}};
  // Modal forms can nest, so the outer one is remembered and put back. CloseModalWindows therefore
  // unloads the innermost open form first.
  Form* outer = formBeingShownModally;
  formBeingShownModally = this;
  pk::RunModal(request);
  formBeingShownModally = outer;
}

void Form::Move(double left, double top) {
  EnsureCreated();
  left_ = left;
  top_ = top;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Form::SetEnabled(bool enabled) {
  EnsureCreated();
  // Kept in the object as well as in the window, since Load applies enabled_ to each newly created
  // window.
  enabled_ = enabled;
  ::EnableWindow(impl_->native, enabled ? TRUE : FALSE);
}

Form* formBeingShownModally = nullptr;

// The modal part of a dialog: the game's other windows take no input while it is open, and messages are handled
// until the form is hidden or unloaded (or the session asks the program to end).
int RunFormModally(Form& form) {
  form.Load();
  const win::HWND dialog = form.Impl()->native;
  // Only windows that were enabled are noted. A dialog opened from another dialog thus leaves
  // alone the windows the outer one disabled, and they stay disabled when the inner one closes.
  std::vector<win::HWND> disabled;
  for (win::HWND window : GameTopLevelWindows()) {
    if (window != dialog && ::IsWindowEnabled(window)) {
      ::EnableWindow(window, FALSE);
      disabled.push_back(window);
    }
  }
  form.Impl()->ShowWindow();
  ::SetForegroundWindow(dialog);
  // IsLoaded must be asked before IsVisible, because a handler run by the last message may have
  // unloaded the form and destroyed its native window.
  while (form.IsLoaded() && form.Impl()->IsVisible() && !EndRequested()) {
    ::MSG message{};
    const int got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessageW returns 0 for WM_QUIT and has then removed it from the queue. It is posted
      // again so that the loops outside this one end too; an error (-1) just leaves the loop.
      if (got == 0) ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // Enter presses the dialog's default button, wherever in the dialog the keyboard is.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && form.IsLoaded() &&
        (message.hwnd == form.Impl()->native || ::IsChild(form.Impl()->native, message.hwnd))) {
      if (const win::HWND button = DefaultButtonOf(form.Impl()->native)) {
        ::SendMessageW(button, BM_CLICK, 0, 0);
        // The key message is dropped here, so the control with the focus does not receive the same
        // Enter as well.
        continue;
      }
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  // Handlers may have destroyed some of these windows while the dialog was open, so each handle is
  // checked before use.
  for (win::HWND window : disabled) {
    if (::IsWindow(window)) ::EnableWindow(window, TRUE);
  }
  return 0;
}
