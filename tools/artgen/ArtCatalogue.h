// Drawing every file named in the art catalogue (assets/art/catalogue.txt) from its text grid.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DrawnFile {
  std::string path;  // relative to assets/, e.g. "pictures/picture17.bmp"
  std::vector<unsigned char> bytes;
};

// Reads ART_DIR/catalogue.txt and draws each line's file. Throws std::runtime_error naming the grid and line
// of the first mistake.
//   picture K GRID                  pictures/pictureK.bmp
//   form NAME GRID [drop-top-row]   forms/NAME.bmp, a form's own design picture
//   icon FILE GRID                  a 32x32 16-colour icon
//   cursor FILE GRID X Y            a 32x32 two-colour cursor with its hot spot at (X, Y)
std::vector<DrawnFile> DrawCatalogue(const std::filesystem::path& artDir);
