// icongen ICON.ico OUTDIR SIZE...: writes OUTDIR/pokoracer-SIZE.png for every size, the icon scaled by whole
// numbers (see ScaleIcon).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BitmapFile.h"
#include "IconImage.h"
#include "PngFile.h"

// Decodes the icon once, then scales, encodes and writes one size at a time in argument order. The
// first failure ends the run, so files of earlier sizes stay on disk. A size that isn't a number
// becomes 0 through atoi and is refused by ScaleIcon. OUTDIR must already exist. Wrong usage
// returns 2, other failures 1.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icongen ICON.ico OUTDIR SIZE...\n");
    return 2;
  }
  const auto file = ReadBinaryFile(argv[1]);
  const auto icon = file ? DecodeIconImage(*file) : std::nullopt;
  if (!icon) {
    std::fprintf(stderr, "icongen: %s is not an icon file this tool reads\n", argv[1]);
    return 1;
  }
  const std::string outdir = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const auto scaled = ScaleIcon(*icon, size);
    if (!scaled) {
      std::fprintf(stderr, "icongen: %s is no whole-number scale of a %dx%d icon\n", argv[i], icon->width,
                   icon->height);
      return 1;
    }
    const std::string path = outdir + "/pokoracer-" + std::to_string(size) + ".png";
    if (!WriteBinaryFile(path, EncodePng(*scaled))) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
