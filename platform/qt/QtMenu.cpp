// Popup menus on Qt, opened at the pointer through the modal seam.
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include "QtInternal.h"
#include "toolkit/App.h"
#include "toolkit/Menu.h"
#include "win32/MessageBox.h"

namespace {
MenuItem* menuBeingShown = nullptr;

// A popup menu whose items answer the left button only: Qt would run an item on the release of any button,
// so a right click on an item would choose it. Other buttons' presses and releases on an item do nothing.
class LeftButtonMenu final : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton || !rect().contains(event->position().toPoint())) {
      QMenu::mousePressEvent(event);  // a press outside the menu closes it, whatever the button
      return;
    }
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      QMenu::mouseReleaseEvent(event);
      return;
    }
    event->accept();
  }
};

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
      auto* sub = new LeftButtonMenu(QString::fromStdString(item->Caption()), &target);
      target.addMenu(sub);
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
  LeftButtonMenu menu;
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
