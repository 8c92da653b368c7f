// Popup menus on Qt, opened at the pointer through the modal seam.
#include <QCursor>
#include <QMenu>

#include "QtInternal.h"
#include "toolkit/App.h"
#include "toolkit/Menu.h"
#include "win32/MessageBox.h"

namespace {
MenuItem* menuBeingShown = nullptr;

void Flatten(MenuItem& menu, std::vector<MenuItem*>& out) {
  for (const auto& item : menu.Items()) {
    out.push_back(item.get());
    Flatten(*item, out);
  }
}

void Build(QMenu& target, MenuItem& menu, const std::vector<MenuItem*>& flat, int& chosen) {
  for (const auto& item : menu.Items()) {
    if (item->IsSeparator()) {
      target.addSeparator();
    } else if (!item->Items().empty()) {
      QMenu* sub = target.addMenu(QString::fromStdString(item->Caption()));
      Build(*sub, *item, flat, chosen);
    } else {
      QAction* action = target.addAction(QString::fromStdString(item->Caption()));
      const int position = static_cast<int>(std::find(flat.begin(), flat.end(), item.get()) - flat.begin());
      QObject::connect(action, &QAction::triggered, [&chosen, position] { chosen = position; });
    }
  }
}
}  // namespace

int RunPopupMenuModally(const ModalRequest&) {
  if (menuBeingShown == nullptr) return -1;
  std::vector<MenuItem*> flat;
  Flatten(*menuBeingShown, flat);
  int chosen = -1;
  QMenu menu;
  Build(menu, *menuBeingShown, flat, chosen);
  menu.exec(QCursor::pos());
  FlushWindowSystem();
  return chosen;
}

void PopupMenu(MenuItem& menu) {
  std::vector<MenuItem*> flat;
  Flatten(menu, flat);
  ModalRequest request{ModalKind::PopupMenu, menu.Name(), "", 0, {}};
  for (MenuItem* item : flat) request.items.push_back(item->Caption());
  MenuItem* outer = menuBeingShown;
  menuBeingShown = &menu;
  const int chosen = RunModal(request);
  menuBeingShown = outer;
  if (chosen >= 0 && chosen < static_cast<int>(flat.size()) && flat[chosen]->OnClick) flat[chosen]->OnClick();
}
