// The art catalogue: which grid becomes which file, and how.
#include "ArtCatalogue.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ArtGrid.h"
#include "BitmapFile.h"
#include "IconFile.h"

namespace {

namespace fs = std::filesystem;

ArtGrid LoadGrid(const fs::path& artDir, const std::string& name) {
  std::ifstream in(artDir / name);
  if (!in) throw std::runtime_error("cannot read " + (artDir / name).string());
  return ParseArtGrid(in, name);
}

// Refuses a transparent legend entry even if no row uses it, because ToBitmap would otherwise
// quietly paint such pixels in a default colour.
std::vector<unsigned char> EncodePicture(const ArtGrid& grid, const std::string& source) {
  if (grid.depth != "24" && grid.depth != "8") throw std::runtime_error(source + ": a picture has depth 24 or 8");
  for (char key : grid.order) {
    if (!grid.colours.at(key)) throw std::runtime_error(source + ": a picture has no transparent colour");
  }
  const Bitmap image = grid.ToBitmap();
  if (grid.depth == "24") return EncodeBmp24(image);
  // The palette goes in legend order, while the image holds colours rather than indexes; an empty
  // result becomes the error below.
  const auto encoded = EncodeBmp8(image, grid.Palette());
  if (!encoded) throw std::runtime_error(source + ": an 8-bit picture has at most 256 colours");
  return *encoded;
}

// The design picture of a form may leave out the picture's top row.
ArtGrid DropTopRow(ArtGrid grid) {
  // Rows and height must shrink together: the grid was checked when it was parsed, and ToBitmap
  // takes the height from one and the pixels from the other.
  grid.rows.erase(grid.rows.begin());
  --grid.height;
  return grid;
}

DrawnFile DrawLine(const fs::path& artDir, const std::string& text) {
  std::istringstream words(text);
  std::string kind;
  std::string target;
  std::string gridName;
  words >> kind >> target >> gridName;
  if (kind == "picture") {
    return {"pictures/picture" + target + ".bmp", EncodePicture(LoadGrid(artDir, gridName), gridName)};
  }
  if (kind == "form") {
    std::string option;
    words >> option;
    ArtGrid grid = LoadGrid(artDir, gridName);
    if (option == "drop-top-row") grid = DropTopRow(grid);
    return {"forms/" + target + ".bmp", EncodePicture(grid, gridName)};
  }
  if (kind == "icon") return {target, EncodeIcon(LoadGrid(artDir, gridName))};
  if (kind == "cursor") {
    // A coordinate missing from the line leaves its -1, which is no pixel position, and goes to
    // EncodeCursor as it is.
    int hotX = -1;
    int hotY = -1;
    words >> hotX >> hotY;
    return {target, EncodeCursor(LoadGrid(artDir, gridName), hotX, hotY)};
  }
  throw std::runtime_error("catalogue.txt: unknown line: " + text);
}

}  // namespace

// Keeps the catalogue's order; the first line that fails throws, so no partial list is returned.
std::vector<DrawnFile> DrawCatalogue(const fs::path& artDir) {
  std::ifstream catalogue(artDir / "catalogue.txt");
  if (!catalogue) throw std::runtime_error("cannot read " + (artDir / "catalogue.txt").string());
  std::vector<DrawnFile> files;
  std::string text;
  while (std::getline(catalogue, text)) {
    // Only a '#' in the first column marks a comment; a line of blanks alone reaches DrawLine and
    // is refused as unknown.
    if (text.empty() || text[0] == '#') continue;
    files.push_back(DrawLine(artDir, text));
  }
  return files;
}
