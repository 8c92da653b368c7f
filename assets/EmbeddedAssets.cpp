// Finding the embedded asset files by their names under assets/.
#include "EmbeddedAssets.h"

#include <string>
#include <string_view>

#include "EmbeddedFiles.h"

namespace {

// Looks files up by their path relative to assets/, scanning the generated table from the front
// for an exact match. A name that is not in the table gives an empty span. The spans point at the
// table's own bytes, so nothing is copied and the caller has nothing to free.
std::span<const unsigned char> FindFile(std::string_view name) {
  for (std::size_t i = 0; i < EmbeddedFileCount; ++i) {
    if (name == EmbeddedFiles[i].name) return {EmbeddedFiles[i].data, EmbeddedFiles[i].size};
  }
  return {};
}

}  // namespace

std::span<const unsigned char> PictureBitmap(int index) {
  if (index < 0 || index > 39) return {};
  return FindFile("pictures/picture" + std::to_string(index) + ".bmp");
}

// Three of the forms share numbered pictures, 16, 17 and 37, while the gauge's bitmap has a file
// of its own.
std::span<const unsigned char> DesignPictureBitmap(DesignPicture form) {
  switch (form) {
    case DesignPicture::MainFormPicture:
      return PictureBitmap(16);
    case DesignPicture::frmPlayerPicture:
      return PictureBitmap(17);
    case DesignPicture::frmStartPicture:
      return PictureBitmap(37);
    case DesignPicture::frmGuagePicture:
      return FindFile("forms/frmGuage.bmp");
  }
  return {};
}

std::span<const unsigned char> ProgramIconFile() { return FindFile("pokoracer.ico"); }

std::span<const unsigned char> HandCursorFile() { return FindFile("hand.cur"); }
