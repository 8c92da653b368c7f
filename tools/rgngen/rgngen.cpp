// rgngen OUTPUT.cpp PICTURE0.bmp ... PICTURE39.bmp: traces the outline of each picture (argument order is the
// picture index) and writes them as the constant outline table of the region data module.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BitmapFile.h"
#include "Outline.h"

namespace {

constexpr std::size_t SlotCapacity = 44;

std::string Rect(const OutlineRect& r) {
  std::ostringstream text;
  text << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
  return text.str();
}

std::string GeneratedSource(const std::vector<std::vector<OutlineRect>>& outlines) {
  std::ostringstream out;
  out << "// Generated from assets/pictures by tools/rgngen; do not edit.\n"
         "// The outline of every picture, traced from its bitmap when the program is built.\n"
         "#include \"mod_RGN_Data.h\"\n\nnamespace {\n\n";
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    out << "constexpr RECT Outline" << k << "[] = {\n";
    for (const OutlineRect& r : outlines[k]) out << "    " << Rect(r) << ",\n";
    out << "};\n\n";
  }
  out << "}  // namespace\n\nconst PictureOutline PictureOutlines[PictureSlotCount] = {\n";
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    out << "    {" << outlines[k].size() << ", " << Rect(BoundingBox(outlines[k])) << ", Outline" << k << "},\n";
  }
  out << "};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 + 40) {
    std::cerr << "usage: rgngen OUTPUT.cpp PICTURE0.bmp ... PICTURE39.bmp\n";
    return 2;
  }
  std::vector<std::vector<OutlineRect>> outlines;
  for (int k = 0; k < 40; ++k) {
    const std::string path = argv[2 + k];
    const auto image = ReadBmpFile(path);
    if (!image) {
      std::cerr << "rgngen: " << path << " is not a readable 24-bit or 8-bit BMP\n";
      return 1;
    }
    outlines.push_back(TraceOutline(*image));
    if (outlines.back().empty() || outlines.back().size() > SlotCapacity) {
      std::cerr << "rgngen: the outline of " << path << " has " << outlines.back().size()
                << " rectangles; a slot holds 1 to " << SlotCapacity << "\n";
      return 1;
    }
  }
  const std::string source = GeneratedSource(outlines);
  std::ifstream existing(argv[1]);
  std::stringstream old;
  old << existing.rdbuf();
  if (old.str() == source) return 0;  // unchanged: keep the timestamp, so nothing rebuilds
  std::ofstream out(argv[1], std::ios::trunc);
  out << source;
  if (!out) {
    std::cerr << "rgngen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
