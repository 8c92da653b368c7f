// The table of graphics objects: handle allocation, lookup, DeleteObject and the live count.
#include "win32/GdiObjects.h"

#include <unordered_map>
#include <utility>

#include "win32/GdiObjectTable.h"
#include "win32/HandleCounter.h"

namespace pk {

namespace {
// One table, created on first use, owns the objects by value under their integer handles.
// AddGdiObject picks the number and moves the object in, lookups lend pointers into the map, and
// erasing an entry destroys its object.
struct Table {
  std::unordered_map<HGDIOBJ, GdiObject> objects;
  std::int32_t nextHandle = 1;
};

Table& Objects() {
  static Table table;
  return table;
}
}  // namespace

HGDIOBJ AddGdiObject(GdiObject object) {
  Table& table = Objects();
  // With handles 1 to 3 handed out and 2 deleted, the next is 4, not 2.
  const HGDIOBJ handle =
      TakeNextHandle(table.nextHandle, [&table](HGDIOBJ candidate) { return table.objects.contains(candidate); });
  table.objects.emplace(handle, std::move(object));
  return handle;
}

bool RemoveGdiObject(HGDIOBJ handle) { return Objects().objects.erase(handle) > 0; }

GdiObject* FindGdiObject(HGDIOBJ handle) {
  auto& objects = Objects().objects;
  const auto found = objects.find(handle);
  // Later insertions leave this pointer valid, as unordered_map does not move its elements when it
  // rehashes; removing the handle ends it.
  return found != objects.end() ? &found->second : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* found = FindGdiObject(object);
  if (found == nullptr || std::holds_alternative<DeviceContextObject>(*found)) return FALSE;
  // Refusals come before the removal, so a refused object keeps its handle.
  if (const auto* region = std::get_if<RegionObject>(found); region != nullptr && region->heldByWindow) return FALSE;
  RemoveGdiObject(object);
  return TRUE;
}

std::size_t LiveGdiObjectCount() { return Objects().objects.size(); }

}  // namespace pk
