// Menus that exist only to be popped up: items with captions, submenus, separators and click handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MenuItem {
 public:
  MenuItem(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool IsSeparator() const { return caption_ == "-"; }

  MenuItem& Add(std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
  MenuItem* Find(const std::string& name);

  std::function<void()> OnClick;

 private:
  std::string name_;
  std::string caption_;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// Shows the items of `menu` as a popup menu at the mouse pointer and runs the chosen item's click handler after
// the menu has closed. Modal: returns when the menu is closed.
void PopupMenu(MenuItem& menu);
