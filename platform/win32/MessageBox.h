// Message boxes and the other modal pieces, all through one seam: the backend answers, a modal filter may go first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Win32Types.h"

namespace pk {

enum class ModalKind { MessageBox, PopupMenu, Dialog };

struct ModalRequest {
  ModalKind kind;
  std::string text;                // message text, or a description of the menu or dialog
  std::string title;               // caption of the message box or dialog
  UINT flags;                      // MB_ flags of a message box
  std::vector<std::string> items;  // captions of a popup menu's items, in order, submenus flattened
};

// The handler answers a modal request: IDOK/IDYES/IDNO for a message box, the chosen item's position
// (0-based, in `items`) or -1 for a popup menu, anything for a dialog. The backend installs the real one.
using ModalHandler = std::function<int(const ModalRequest&)>;
void SetDefaultModalHandler(ModalHandler handler);

// Runs a modal request through the seam.
int RunModal(const ModalRequest& request);

// The application's title ("pokoracer" until the backend sets it), for callers whose message box shows it.
void SetApplicationTitle(std::string title);
const std::string& ApplicationTitle();

// MB_OK or MB_YESNO with MB_DEFBUTTON1/2; no icon. Returns IDOK, IDYES or IDNO.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace pk
