// The editable form of a picture: a legend of one character per colour, then the pixel rows as text.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BitmapFile.h"

// A grid file reads:
//   # comment lines, anywhere before the rows
//   size WIDTH HEIGHT
//   depth 24 | 8 | icon | cursor
//   legend
//   C R G B [words naming the colour]     one line per character C; "C transparent" for icons and cursors
//   rows
//   HEIGHT lines of WIDTH characters, top row first
struct ArtGrid {
  int width = 0;
  int height = 0;
  std::string depth;
  std::vector<char> order;                     // legend characters in the order written
  std::map<char, std::optional<Rgb>> colours;  // nothing = transparent
  std::vector<std::string> rows;

  // The colours of the legend in their written order, without the transparent entry.
  std::vector<Rgb> Palette() const;
  // The grid as an image; transparent cells come out black (icons and cursors keep them in a mask).
  Bitmap ToBitmap() const;
  bool IsTransparent(int x, int y) const { return !colours.at(rows[y][x]).has_value(); }
};

// Reads and checks a grid; throws std::runtime_error naming `source` and the line for any mistake.
ArtGrid ParseArtGrid(std::istream& in, const std::string& source);
