// Parsing and checking the art grids.
#include "ArtGrid.h"

#include <sstream>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
  throw std::runtime_error(source + ":" + std::to_string(line) + ": " + what);
}

// Reads into an int so that 256 or -1 can be refused before the caller narrows the value to a
// byte.
int ReadChannel(std::istringstream& words, const std::string& source, int line) {
  int value = -1;
  if (!(words >> value) || value < 0 || value > 255) Fail(source, line, "a colour needs three values 0 to 255");
  return value;
}

// The key is the line's first byte, whatever it is, except that ParseArtGrid has already skipped
// lines starting with '#', so '#' cannot be a key.
void ParseLegendLine(ArtGrid& grid, const std::string& text, const std::string& source, int line) {
  const char key = text[0];
  if (grid.colours.contains(key)) Fail(source, line, std::string("the character '") + key + "' is used twice");
  std::istringstream words(text.substr(1));
  std::string first;
  words >> first;
  if (first == "transparent") {
    grid.colours[key] = std::nullopt;
  } else {
    // Starts again after the key, since the first word may already be a channel: for "r 255 0 0"
    // the stream above has used up 255.
    std::istringstream channels(text.substr(1));
    const int r = ReadChannel(channels, source, line);
    const int g = ReadChannel(channels, source, line);
    const int b = ReadChannel(channels, source, line);
    grid.colours[key] = Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  }
  grid.order.push_back(key);
}

// The row count is checked first, which keeps the indexing below in range. Widths count bytes, so
// each pixel is a single-byte character.
void CheckRows(const ArtGrid& grid, const std::string& source, int firstRowLine) {
  if (static_cast<int>(grid.rows.size()) != grid.height) {
    Fail(source, firstRowLine,
         "expected " + std::to_string(grid.height) + " rows, found " + std::to_string(grid.rows.size()));
  }
  for (int y = 0; y < grid.height; ++y) {
    const std::string& row = grid.rows[y];
    if (static_cast<int>(row.size()) != grid.width) {
      Fail(source, firstRowLine + y, "expected " + std::to_string(grid.width) + " characters in the row");
    }
    for (char c : row) {
      if (!grid.colours.contains(c)) Fail(source, firstRowLine + y, std::string("'") + c + "' is not in the legend");
    }
  }
}

}  // namespace

// Follows the legend's order and leaves transparent entries out: red, transparent, blue gives two
// colours, with blue at index 1.
std::vector<Rgb> ArtGrid::Palette() const {
  std::vector<Rgb> palette;
  for (char key : order) {
    if (colours.at(key)) palette.push_back(*colours.at(key));
  }
  return palette;
}

// Pixels run row by row from the top. The lookup relies on CheckRows having found every character
// in the legend; a transparent one becomes the default Rgb.
Bitmap ArtGrid::ToBitmap() const {
  Bitmap image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = depth == "8" ? 8 : 24;
  for (const std::string& row : rows) {
    for (char c : row) image.pixels.push_back(colours.at(c).value_or(Rgb{}));
  }
  return image;
}

ArtGrid ParseArtGrid(std::istream& in, const std::string& source) {
  ArtGrid grid;
  enum class Section { Header, Legend, Rows } section = Section::Header;
  std::string text;
  int line = 0;
  int firstRowLine = 0;
  while (std::getline(in, text)) {
    ++line;
    if (section == Section::Rows) {
      // Once the rows begin, nothing is a comment or keyword any more: a line starting with '#'
      // counts as a row, and only empty lines are dropped.
      if (!text.empty()) grid.rows.push_back(text);
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string keyword;
    words >> keyword;
    // These two keywords are tested before the legend section, otherwise "rows" would be read as a
    // colour for the key 'r' and the legend would never end.
    if (keyword == "rows") {
      section = Section::Rows;
      firstRowLine = line + 1;
    } else if (keyword == "legend") {
      section = Section::Legend;
    } else if (section == Section::Legend) {
      ParseLegendLine(grid, text, source, line);
    } else if (keyword == "size") {
      if (!(words >> grid.width >> grid.height) || grid.width <= 0 || grid.height <= 0) {
        Fail(source, line, "size needs a width and a height");
      }
    } else if (keyword == "depth") {
      words >> grid.depth;
      if (grid.depth != "24" && grid.depth != "8" && grid.depth != "icon" && grid.depth != "cursor") {
        Fail(source, line, "depth is 24, 8, icon or cursor");
      }
    } else {
      Fail(source, line, "unknown line: " + text);
    }
  }
  // Zero width means no size line was met, as that line accepts only positive numbers. A missing
  // legend shows up in CheckRows, where no character is known.
  if (grid.width == 0 || grid.depth.empty() || section != Section::Rows) {
    Fail(source, line, "a grid needs size, depth, legend and rows");
  }
  CheckRows(grid, source, firstRowLine);
  return grid;
}
