// The table of embedded files that tools/embed generates at build time from the files in assets/.
#pragma once

#include <cstddef>

struct EmbeddedFile {
  const char* name;  // path relative to assets/, e.g. "pictures/picture17.bmp"
  const unsigned char* data;
  std::size_t size;
};

extern const EmbeddedFile EmbeddedFiles[];
extern const std::size_t EmbeddedFileCount;
