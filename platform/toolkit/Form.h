// A form: one long-lived object whose native window exists only while it is loaded.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/Window.h"

class PictureBox;

enum class BorderStyle { None, FixedDialog, Sizable };

// What a form is at design time; every load starts from these values. Every member has a default, so a design
// names only what differs from it.
struct FormDesign {
  std::string Name{};
  std::string Caption{};
  // What the window is in the game ("car", "start-panel", ...), published on its native window (WM_WINDOW_ROLE on
  // X, the "PokoracerRole" property on Windows) for tests and the player's window-manager rules; empty publishes
  // none.
  std::string Role{};
  BorderStyle Border = BorderStyle::None;
  bool ShowInTaskbar = false;
  bool Enabled = true;
  bool AutoRedraw = false;
  COLORREF BackColor = RGB(0xF0, 0xF0, 0xF0);
  // Bitmap files, decoded when the form first loads: the design picture is drawn at the top-left corner under
  // everything the program draws; the icon is the window's.
  std::span<const unsigned char> DesignPictureFile{};
  std::span<const unsigned char> IconFile{};
  FontSpec Font{};
  // Outer position and size in twips.
  double Left = 0, Top = 0, Width = 3000, Height = 2000;
};

// How a loaded form's window presents itself to the window system and the player (tests and diagnostics).
struct WindowPresentation {
  bool framed = false;        // a title bar and a border
  bool resizable = false;     // the player can resize it by its frame
  bool onTop = false;         // above ordinary windows
  bool inTaskbar = false;     // listed in the taskbar
  bool takesFocus = false;    // activated, and so given the keyboard focus, when shown
  bool acceptsInput = false;  // presses reach it; a disabled form ignores them

  bool operator==(const WindowPresentation&) const = default;
};

class Form : public Window {
 public:
  explicit Form(FormDesign design);
  ~Form() override;

  const FormDesign& Design() const { return design_; }
  bool IsLoaded() const { return loaded_; }

  // Loads the form when it is not loaded: creates its window, applies the design, builds its controls and runs
  // the Load handler.
  void Load();
  // Destroys the window and its run-time controls and resets the form to its design; the object stays, so a
  // handler may unload the form it runs on. Unloading a form that is not loaded does nothing.
  void Unload();

  void Show();
  void Hide();
  // Shows the form as a modal dialog and returns when it has been hidden or unloaded.
  void ShowModal();
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);

  bool Enabled();
  void SetEnabled(bool enabled);

  // How its window presents itself now; loads the form when it is not loaded.
  WindowPresentation Presentation();

  // Adds a picture box at run time; it lives until the form is unloaded.
  PictureBox& AddPictureBox(const std::string& name);
  PictureBox* FindPictureBox(const std::string& name);
  std::size_t RunTimeControlCount() const { return runTimeControls_.size(); }

  // Unloads every form of the program (the toolkit does this before it shuts down).
  static void UnloadAll();

  // Mouse presses on the form itself (button bit field 1 left, 2 right, 4 middle).
  std::function<void(int button, int shift, double x, double y)> OnMouseDown;

 protected:
  // Builds the design-time controls; called on every load before OnLoad.
  virtual void CreateControls() {}
  // Releases the design-time controls; called on every unload.
  virtual void DestroyControls() {}
  // The Load handler.
  virtual void OnLoad() {}

  void EnsureCreated() override;
  void DrawDesignPicture() override;

 private:
  void ApplyDesign();

  FormDesign design_;
  Picture designPicture_;
  Picture icon_;
  bool loaded_ = false;
  bool loading_ = false;
  bool enabled_ = true;
  std::vector<std::unique_ptr<PictureBox>> runTimeControls_;
};
