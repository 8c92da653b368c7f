// The menu tree of popup menus.
#include "toolkit/Menu.h"

// Each item is held by pointer, so the returned reference stays valid when later additions grow
// the list.
MenuItem& MenuItem::Add(std::string name, std::string caption) {
  items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  return *items_.back();
}

// Searches depth first, starting with this item itself; among duplicate names the first in menu
// order wins.
MenuItem* MenuItem::Find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& item : items_) {
    if (MenuItem* found = item->Find(name)) return found;
  }
  return nullptr;
}
