#pragma once
// The engine command layer: a flat, handle-based interface between the export
// component and the document device. An engine owns one document device; its
// options are numbered integer and string properties, its work numbered
// commands with an integer argument and an optional request record. Every
// entry point takes a nil handle, and no exception leaves a command: it
// becomes the result -1 and a line on the debug output.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pdf/device/inhaltsgeraet.h"

namespace kv::platform {
class Image;
class Metafile;
}  // namespace kv::platform

namespace kv::pdf {

class TKPPDFDeviceEX;

// Engine callback (kind, code, text): kind 1 message, 2 input page count,
// 3 retrieval progress, 4 merge text. The callback data goes along with it.
using TKPEngineCallback = std::function<void(int kind, int code, const std::string& text)>;

// Handle of one engine.
struct TKPEngine {
  TKPEngine();
  ~TKPEngine();
  TKPEngine(const TKPEngine&) = delete;
  TKPEngine& operator=(const TKPEngine&) = delete;

  std::unique_ptr<TKPPDFDeviceEX> Device;
  std::array<int32_t, 3> Reserved{};
  TKPEngineCallback Callback;
  int32_t Rotation = 0;
  int32_t PageWidth = 0, PageHeight = 0;  // device pixels
  int32_t XRes = 0, YRes = 0;              // dots per inch
  void* CallbackData = nullptr;
  int32_t Option10 = 0;                    // integer property 10
  uint8_t Flag28 = 0;                      // integer property 28
  uint8_t ScratchBits = 24;                // integer property 11: 24 or 1 bits per pixel
  bool ExtraMessageBeforeFonts = false;    // integer property 21
  bool Flag52 = false;                     // integer property 52
};
using TKPEngineHandle = TKPEngine*;

// Page record, filled by the component.
struct TKPPageRecord {
  int32_t Width = 0, Height = 0;
  int32_t XRes = 0, YRes = 0;
  int32_t Rotation = 0;
  std::array<int32_t, 3> Reserved{};
  uint8_t Thumbnail = 0;
};

// Request record of the commands (zeroed by the sender).
struct TKPCommandRecord {
  int32_t Word1 = 0, Word2 = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // device pixels
  int32_t ParamA = 0, ParamB = 0;
  std::array<char, 256> Name{};   // zero-terminated
  std::array<char, 256> Text2{};  // zero-terminated
  int32_t Kind = 0, Number = 0, Flags = 0, Extra = 0;
  const char* Text = nullptr;
  const uint8_t* MetafileData = nullptr;
  uint32_t MetafileSize = 0;
  int32_t MetafilePresent = 0;
  const platform::Metafile* Metafile = nullptr;  // metafile handle

  void SetName(const std::string& name);
};

// Request record of VIZOR_EXBITMAP.
struct TKPBitmapRequest {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // device pixels
  int32_t ImageNumber = 0;                      // in and out
  const platform::Image* Bitmap = nullptr;      // bitmap handle (24 bits per pixel)
  const uint8_t* BitmapHeader = nullptr;        // device-independent bitmap: header ...
  const uint8_t* BitmapBits = nullptr;          // ... and its pixel rows
  const void* RawData = nullptr;                // raw pixels, described by the format words
  int32_t RawWidth = 0, RawHeight = 0, RawBitsPerComponent = 0, RawFormat = 0;
  int32_t DataPresent = 0;
  int32_t Extra = 0;
  int32_t CompressionWorkers = 0;               // > 0: deflated on worker threads (see RegisterBitmap)
  int32_t DeflateThreads = 0;                   // > 0: a large bitmap deflated in pieces on that many threads
  int32_t Palette = 0;                          // > 0: few colours written as a table and indices (see RegisterBitmap)
  // a picture of BandsWidth x BandsHeight pixels made in bands (see TKPImages::RegisterBands)
  std::function<const platform::Image*(int32_t row)> Bands;
  int32_t BandsWidth = 0, BandsHeight = 0;
};

// Format flag of a PNG in the raw format words.
constexpr int32_t kpRawFormatPNG = 0x100;

// Command numbers.
enum TKPEngineCommand : int32_t {
  KPCMD_BEGINDOC = 4533,
  KPCMD_ENDDOC = 4534,
  KPCMD_STARTPAGE = 4535,
  KPCMD_ENDPAGE = 4536,
  KPCMD_COPYOUTPUT = 4537,
  KPCMD_SAVEOUTPUT = 4538,
  KPCMD_CLOSEOUTPUT = 4539,
  KPCMD_DRAWMETAFILE = 4544,
  KPCMD_BEGINFORM = 4545,
  KPCMD_ENDFORM = 4546,
  KPCMD_DRAWNAMEDOBJECT = 4547,
  VIZOR_EXBITMAP = 4549,
  KPCMD_RESETSTATE = 4551,
  KPCMD_VERSION = 4554,
  KPCMD_ERRORSTATE = 4555,
  KPCMD_PLAYEMFDATA = 4558,
  KPCMD_SOFTMASKNEXT = 4564,
  // navigation, attachments and signatures
  KPCMD_LINKRECT = 4541,      // X, Y, Width, Height; Text2 the target, Text (Flags bit 0) an action
  KPCMD_NAMEDDEST = 4542,     // Text2 the name; X, Y
  KPCMD_OUTLINE = 4543,       // Name the caption (Text as UTF-8 with Flags bit 1), Text2 a named position,
                              // ParamB the destination mode, ParamA the zoom, Kind and Number the place
  KPCMD_ATTACHMENT = 4557,    // MetafileData/MetafileSize the attachment record over X, Y, Width, Height
  KPCMD_CERTIFY = 4562,       // Name the certificate file, Text2 the key file, Text the password
  KPCMD_EMBEDFILE = 4565,     // Name, Text2 the description; MetafileData/MetafileSize the bytes or Text a file
  KPCMD_THUMBNAIL = 4540,     // the argument is a platform::Image* that becomes the page's thumbnail
  KPCMD_NAMEVALUE = 4548,     // argument 101, record a zero-terminated "name=value"
  KPCMD_FORMFIELD = 4550,     // Kind, Flags, ParamA; X, Y, Width, Height; Text the value, Text2 a tool tip
  KPCMD_DEFINEACTION = 4552,  // record a zero-terminated "name=script"; result the action's object number
  KPCMD_ACTIONEVENT = 4553,   // record a zero-terminated "event=name"
  KPCMD_COLORPROFILE = 4556,  // Name, MetafileData/MetafileSize the ICC profile, Kind the colour components
  KPCMD_AREALINK = 4563,      // MetafileData the 16-bit points (MetafileSize bytes), Text2 the target,
                              // Number the parent field, Text an action
  KPCMD_AREALINKFIELD = 4566, // the same, as a field's link
};

constexpr int32_t KPEngineVersion = 475;

// The process-wide switches of the content converter (integer properties 33
// to 37 and 54 to 56), `EngineSwitches`, live with the content device that
// reads them (pdf/device/inhaltsgeraet.h).

// Where the debug lines of the command frame go (standard error unless set).
inline std::function<void(const std::string&)> EngineDebugOutput;
void EngineDebug(const std::string& line);

// Creation and release. Nil when the level is above 3.
TKPEngineHandle KPCreateEngine(int32_t Reserved1, int32_t Reserved2, int32_t Reserved3, int32_t Level,
                               TKPEngineCallback Callback, void* CallbackData);
void KPFreeEngine(TKPEngineHandle Handle);

// Properties; true when the id is known (and the handle not nil).
bool KPSetStringPropertyW(TKPEngineHandle Handle, int32_t Id, const char16_t* Text);
bool KPSetStringProperty(TKPEngineHandle Handle, int32_t Id, const char* Text);
bool KPSetIntProperty(TKPEngineHandle Handle, int32_t Id, int32_t Value);
void KPSetPageRecord(TKPEngineHandle Handle, const TKPPageRecord& Page);

// A command: the argument carries a metafile handle for 4544 when there is
// no record, so it is pointer-sized.
int32_t KPCommand(TKPEngineHandle Handle, int32_t Command, intptr_t Argument, void* Record);

// Device pixels to points: MulDiv(v, 72, resolution), rounded to nearest.
int32_t KPPixelToPointX(TKPEngineHandle Handle, int32_t V);
int32_t KPPixelToPointY(TKPEngineHandle Handle, int32_t V);
// A zero-terminated wide text as a single-byte (UTF-8) string of at most 512 characters.
std::string KPWideToString(const char16_t* Text);

// MulDiv as the platform does it: a * b / c rounded half away from zero, -1 for c = 0.
int32_t KPMulDiv(int32_t A, int32_t B, int32_t C);

// Rotation of command 4535 from the rotation of the page record.
int32_t KPPageRotation(int32_t R);

}  // namespace kv::pdf
