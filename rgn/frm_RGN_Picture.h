// The picture store: a never-shown form holding the forty pictures as image controls pPicture(0..39).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

class TfrmRGNPicture : public Form {
 public:
  static constexpr int PictureCount = 40;

  TfrmRGNPicture();

  // The picture of pPicture(index); an empty picture for an index outside 0-39.
  const Picture& pPicture(std::int16_t index);

 protected:
  void CreateControls() override;
  void DestroyControls() override;

 private:
  std::array<Picture, PictureCount> pictures_;
  std::array<std::unique_ptr<Image>, PictureCount> images_;
};

extern TfrmRGNPicture frm_RGN_Picture;
