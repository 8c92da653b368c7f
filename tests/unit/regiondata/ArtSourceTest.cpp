// The built-in files are what the art grids in assets/art draw, so an edited grid cannot go unnoticed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ArtCatalogue.h"
#include "EmbeddedFiles.h"

namespace {

TEST(ArtSource, DrawsExactlyTheEmbeddedFiles) {
  const std::vector<DrawnFile> drawn = DrawCatalogue(POKORACER_ART_DIR);
  std::set<std::string> names;
  for (const DrawnFile& file : drawn) {
    names.insert(file.path);
    const EmbeddedFile* embedded = nullptr;
    for (std::size_t i = 0; i < EmbeddedFileCount; ++i) {
      if (file.path == EmbeddedFiles[i].name) embedded = &EmbeddedFiles[i];
    }
    ASSERT_NE(embedded, nullptr) << file.path << " is drawn but not built in";
    EXPECT_TRUE(std::equal(file.bytes.begin(), file.bytes.end(), embedded->data, embedded->data + embedded->size))
        << file.path << " differs from its grid; run the artwork target";
  }
  EXPECT_EQ(names.size(), EmbeddedFileCount) << "every built-in file comes from a grid";
}

}  // namespace
