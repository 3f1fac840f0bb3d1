#pragma once
// Enhanced metafiles: the bytes of the published EMF record layout (little
// endian records: type, size in bytes, fields). A Metafile holds one complete
// EMF (header first, EMR_EOF last); old-style WMF files are converted to EMF
// when they are loaded (platform/wmf.h). The recorder (metafilecanvas.h)
// writes them, the player (metafileplayer.h) draws them onto any canvas.
//
// Sizes: the header's frame is in hundredths of a millimetre; the program's
// pictures use the fixed reference device below, so that one pixel is
// 2540 / 96 hundredths of a millimetre in both directions and recording the
// same drawing twice gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace kv::platform {

// Record types (EMR_xxx) ------------------------------------------------------
namespace emr {
constexpr uint32_t HEADER = 1, POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5,
                   POLYLINETO = 6, POLYPOLYLINE = 7, POLYPOLYGON = 8, SETWINDOWEXTEX = 9,
                   SETWINDOWORGEX = 10, SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12,
                   SETBRUSHORGEX = 13, EOF_ = 14, SETPIXELV = 15, SETMAPPERFLAGS = 16,
                   SETMAPMODE = 17, SETBKMODE = 18, SETPOLYFILLMODE = 19, SETROP2 = 20,
                   SETSTRETCHBLTMODE = 21, SETTEXTALIGN = 22, SETTEXTCOLOR = 24, SETBKCOLOR = 25,
                   OFFSETCLIPRGN = 26, MOVETOEX = 27, SETMETARGN = 28, EXCLUDECLIPRECT = 29,
                   INTERSECTCLIPRECT = 30, SCALEVIEWPORTEXTEX = 31, SCALEWINDOWEXTEX = 32,
                   SAVEDC = 33, RESTOREDC = 34, SETWORLDTRANSFORM = 35, MODIFYWORLDTRANSFORM = 36,
                   SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39, DELETEOBJECT = 40,
                   ANGLEARC = 41, ELLIPSE = 42, RECTANGLE = 43, ROUNDRECT = 44, ARC = 45,
                   CHORD = 46, PIE = 47, SELECTPALETTE = 48, CREATEPALETTE = 49, EXTFLOODFILL = 53,
                   LINETO = 54, ARCTO = 55, POLYDRAW = 56, SETARCDIRECTION = 57, SETMITERLIMIT = 58,
                   BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61, FILLPATH = 62,
                   STROKEANDFILLPATH = 63, STROKEPATH = 64, FLATTENPATH = 65, WIDENPATH = 66,
                   SELECTCLIPPATH = 67, ABORTPATH = 68, GDICOMMENT = 70, FILLRGN = 71,
                   FRAMERGN = 72, INVERTRGN = 73, PAINTRGN = 74, EXTSELECTCLIPRGN = 75, BITBLT = 76,
                   STRETCHBLT = 77, MASKBLT = 78, PLGBLT = 79, SETDIBITSTODEVICE = 80,
                   STRETCHDIBITS = 81, EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTA = 83,
                   EXTTEXTOUTW = 84, POLYBEZIER16 = 85, POLYGON16 = 86, POLYLINE16 = 87,
                   POLYBEZIERTO16 = 88, POLYLINETO16 = 89, POLYPOLYLINE16 = 90,
                   POLYPOLYGON16 = 91, POLYDRAW16 = 92, CREATEMONOBRUSH = 93,
                   CREATEDIBPATTERNBRUSHPT = 94, EXTCREATEPEN = 95, TRANSPARENTBLT = 116;
}  // namespace emr

constexpr uint32_t EMF_SIGNATURE = 0x464D4520;  // " EMF" at offset 40 of the header
constexpr uint32_t EMF_VERSION = 0x00010000;
constexpr uint32_t EMF_HEADER_SIZE = 108;       // with both header extensions

// The fixed reference device of recorded metafiles: 1920 x 1080 pixels at
// 96 pixels per inch (508 x 285.75 mm).
constexpr int32_t kReferenzBreitePx = 1920;
constexpr int32_t kReferenzHoehePx = 1080;
constexpr int32_t kReferenzBreiteMM = 508;
constexpr int32_t kReferenzHoeheMM = 286;
constexpr int32_t kReferenzBreiteMikrometer = 508000;
constexpr int32_t kReferenzHoeheMikrometer = 285750;

// Hundredths of a millimetre of `px` reference pixels, and back.
int32_t pixelZuHundertstelMM(int32_t px);
int32_t hundertstelMMZuPixel(int32_t mm100);

struct MetafileHeader {
  Rect bounds;  // inclusive bounds of the drawing, device units of the reference device
  Rect frame;   // the picture frame, hundredths of a millimetre
  uint32_t version = 0;
  uint32_t bytes = 0;    // total size
  uint32_t records = 0;  // number of records, header and EOF included
  uint16_t handles = 0;  // size of the object table, index 0 reserved
  uint32_t headerSize = 0;
  Size devicePx;         // reference device in pixels
  Size deviceMM;         // ... in millimetres
  Size deviceMicrometers;  // 0, 0 when the header has no second extension
  std::string description;  // UTF-8; the parts separated by '\0' are joined by "; "

  // Pixels of the reference device per hundredth of a millimetre (>0).
  double pixelProHundertstelX() const;
  double pixelProHundertstelY() const;
};

// One record inside the bytes of a metafile.
struct MetafileRecord {
  uint32_t type = 0;
  uint32_t size = 0;            // whole record in bytes, type and size fields included
  const uint8_t* data = nullptr;  // the record's first byte (the type field)
};

// Checks EMF bytes: the header (type 1, signature, sizes) and the chain of
// records (every size a multiple of 4, at least 8, within the bytes, the
// count of the header, EMR_EOF last and nothing after it). False with a
// German message in `error` for anything else.
bool parseEmf(const uint8_t* data, size_t size, MetafileHeader& header, std::string* error = nullptr);

class Metafile {
 public:
  Metafile() = default;

  // EMF bytes, or a WMF (with or without the placeable header), which is
  // converted. On failure the metafile is left unchanged and `error` holds a
  // German message.
  bool loadFromMemory(const uint8_t* data, size_t size, std::string* error = nullptr);
  bool loadFromMemory(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    return loadFromMemory(bytes.data(), bytes.size(), error);
  }
  bool loadFromFile(const std::string& fileName, std::string* error = nullptr);
  // Writes the EMF bytes (an empty metafile writes an empty file) through the
  // safe writer: a file that was there stays as it was when the write fails,
  // and `error` says why.
  bool saveToFile(const std::string& fileName, std::string* error = nullptr) const;
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> saveToMemory() const { return bytes_; }
  // The EMF bytes handed over without a copy; the metafile is empty after.
  std::vector<uint8_t> takeBytes();

  bool empty() const { return bytes_.empty(); }
  void clear();

  const MetafileHeader& header() const { return header_; }
  Rect frame() const { return header_.frame; }    // hundredths of a millimetre
  Rect bounds() const { return header_.bounds; }  // inclusive, reference pixels
  // Size of the frame in hundredths of a millimetre and in reference pixels.
  int32_t mmWidth() const { return header_.frame.right - header_.frame.left; }
  int32_t mmHeight() const { return header_.frame.bottom - header_.frame.top; }
  int32_t width() const;
  int32_t height() const;
  // The frame in reference pixels (not rounded).
  double frameLeftPx() const;
  double frameTopPx() const;
  double frameWidthPx() const;
  double frameHeightPx() const;

  // The records in file order, header and EOF included.
  std::vector<MetafileRecord> records() const;
  size_t recordCount() const { return header_.records; }

  bool operator==(const Metafile& o) const { return bytes_ == o.bytes_; }

 private:
  friend class EmfWriter;
  std::vector<uint8_t> bytes_;
  MetafileHeader header_;
};

// Builds EMF bytes record by record; finish() writes the header and EMR_EOF.
// Used by the recorder and the WMF conversion.
class EmfWriter {
 public:
  EmfWriter();

  // A record: begin, fields, end (which writes its size, padded to 4).
  void begin(uint32_t type);
  void u8(uint8_t v) { out_.push_back(v); }
  void u16(uint16_t v);
  void u32(uint32_t v);
  void i32(int32_t v) { u32(uint32_t(v)); }
  void f32(float v);
  void rect(const Rect& r);  // RECTL as left, top, right, bottom
  void raw(const void* data, size_t size);
  void zeros(size_t n);
  void pad4();
  // Byte offset from the start of the current record.
  uint32_t offset() const { return uint32_t(out_.size() - start_); }
  void patch32(uint32_t offsetInRecord, uint32_t v);
  void end();

  // Drawing bounds, inclusive device units.
  void addBounds(const Rect& inclusive);
  const Rect& bounds() const { return bounds_; }
  bool hasBounds() const { return hasBounds_; }
  void useHandles(uint32_t index);  // the object table must hold this index

  // Header and EOF; `frame` in hundredths of a millimetre.
  Metafile finish(const Rect& frame);
  uint32_t recordCount() const { return records_; }
  // Bytes written so far.
  size_t size() const { return out_.size(); }

 private:
  std::vector<uint8_t> out_;
  size_t start_ = 0;
  uint32_t records_ = 1;  // the header
  uint32_t handles_ = 1;
  Rect bounds_{0, 0, -1, -1};
  bool hasBounds_ = false;
};

// Little-endian field access for readers of records.
inline uint32_t leU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t leI32(const uint8_t* p) { return int32_t(leU32(p)); }
inline uint16_t leU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int16_t leI16(const uint8_t* p) { return int16_t(leU16(p)); }
float leF32(const uint8_t* p);

}  // namespace kv::platform
