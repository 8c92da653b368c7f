// artgen ART_DIR ASSETS_DIR: draws every bitmap, the icon and the cursor named in ART_DIR/catalogue.txt from
// their text grids, into ASSETS_DIR. Run it after editing a grid; the files it writes are the program's assets.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "ArtCatalogue.h"
#include "BitmapFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: artgen ART_DIR ASSETS_DIR\n";
    return 2;
  }
  const std::filesystem::path assetsDir = argv[2];
  try {
    const std::vector<DrawnFile> files = DrawCatalogue(argv[1]);
    for (const DrawnFile& file : files) {
      const std::filesystem::path path = assetsDir / file.path;
      std::filesystem::create_directories(path.parent_path());
      if (!WriteBinaryFile(path.string(), file.bytes)) throw std::runtime_error("cannot write " + path.string());
    }
    std::cout << "artgen: wrote " << files.size() << " files into " << assetsDir.string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "artgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
