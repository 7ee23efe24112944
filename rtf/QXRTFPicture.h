#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/QXGraphic.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

// A picture being read from a \pict group.
struct TQXRTFPicture {
  TQXRTFPictureType FType = rtf_pict_EMF;
  int32_t FMetafileMapMode = 0; // of \wmetafileN
  int32_t FPicW = 0, FPicH = 0; // pixels, or hundredths of a millimetre for metafiles
  int32_t FPicWGoalTw = 0, FPicHGoalTw = 0;
  int32_t FPicScaleX = 100, FPicScaleY = 100; // percent
  int32_t FWBMWidthBytes = 0, FWBMBitsPixel = 1, FWBMPlanes = 1;
  bool FMetafileWithBitmap = false;
  bool FShpPict = false; // inside \shppict
  std::string FData;
  int32_t SuggestedWidthTw = 0, SuggestedHeightTw = 0;
};

// An embedded object (\object) with its \objdata bytes.
struct TQXRTFObject {
  TQXRTFObjectType FType = rtf_obj_Emb;
  std::string FData;
  int32_t FWidthTw = 0, FHeightTw = 0;
};

// Whether pictures of Type are loaded at all (Macintosh and OS/2 pictures are not).
bool IsLoadedRTFPictureType(TQXRTFPictureType Type);

// Sets the picture's suggested size: for metafiles from \picw and \pich (pixels at PixelsPerInch
// with mapping mode 1, else hundredths of a millimetre), replaced by \picwgoal and \pichgoal
// when both are given.
void SetRTFPictureSuggestedSize(TQXRTFPicture& Picture, int PixelsPerInch);

// The picture's graphic through the installed picture service: PNG and JPEG as they are, a DIB
// with a bitmap file header in front, a DDB converted to a bitmap, EMF and WMF kept as metafiles
// (or, with ExtractBitmaps, the bitmap a metafile only wraps). nullptr when the data cannot
// become a picture.
std::unique_ptr<TQXGraphic> CreateRTFPictureGraphic(const TQXRTFPicture& Picture,
                                                    bool ExtractBitmaps);

// A device-independent bitmap (BITMAPINFO and bits) as a BMP file.
std::string DIBToBMPFile(std::string_view DIB);

} // namespace quire
