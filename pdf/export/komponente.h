#pragma once
// The PDF export component: holds a document's settings, owns one engine for
// the duration of a document, hands the settings to it at BeginDoc, offers the
// page operations (pages, bitmaps, a metafile canvas that becomes PDF content
// at the end of the page) and relays the engine's messages as events.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "pdf/device/emfinterpreter.h"
#include "pdf/export/engine.h"
#include "pdf/objects/dokument.h"
#include "pdf/objects/objekte.h"
#include "pdf/objects/schriften.h"
#include "pdf/objects/sicherheit.h"

namespace kv::platform {
class Canvas;
class Image;
class Metafile;
class MetafileCanvas;
}  // namespace kv::platform

namespace kv::pdf {

// Font modes TKPPDFFontMode and TKPPDFCidFontMode: pdf/objects/schriften.h.
// PDF/A levels: TKPPDFAMode (kpdfaNone, kpdfaLevelA, kpdfaLevelB, kpdfaLevel3B) of dokument.h.
enum TKPPDFReadMode : uint8_t { kpReadStandard, kpReadASCIIText, kpReadMetafiles, kpReadBitmaps };
enum TKPPDFCanvasReference : uint8_t { kprefScreen, kprefPrinter };
enum TKPJPEGQuality : uint8_t { kpNoJPEG, kpJPEG_10, kpJPEG_25, kpJPEG_50, kpJPEG_75, kpJPEG_100 };
enum TKPPDFInputfileMode : uint8_t { pwIgnoreInput, pwAppendToInput, kpConvertInputToWatermark, kpUseInputAsWatermark };

// Sets as bit masks (bit n = element n). Device modes: TKPDevModes of
// emfinterpreter.h with modeBit(); options: TKPDFOption of dokument.h;
// encryption: TKPDFEncryption of sicherheit.h.
namespace modesex {
enum : uint16_t {
  kpDontRecreateClipLevel = 1u << 0,
  kpWriteNeedAppearances = 1u << 1,
  kpProhibitStretchDIBitsWithMask = 1u << 2,
  kpDontSearchForImageDuplicates = 1u << 3,
  kpDontDetectHorizontalDistortion = 1u << 4,
  kpPrintTextWordByWord = 1u << 5,
  kpThaiAlwaysAsOutline = 1u << 6,
  kpMoveTopAlignedTextToBaseline = 1u << 7,
  kpDisableRotationAlignCorrection = 1u << 8,
  kpRenderTextInPathAsGlyph = 1u << 9,
  kpDontWriteOutlineCountProperty = 1u << 10,
  kpConvertColorsToGray = 1u << 11,
};
}  // namespace modesex
namespace extramessages {
enum : uint8_t { kpOnEmbedFonts = 1u << 0 };
}

// Document information of the component.
class TKPPDFExportInfo {
 public:
  std::string Author, Producer, Title, Subject, Keywords;
  bool IsUTF8 = false;
  std::vector<std::string> Strings;  // additional entries (name=value)
  std::string CopyrightNotice, CopyrightURL;
  bool CopyrightPublicDomain = false;
  std::time_t CreationDate = 0;
  std::time_t ModDate = 0;

  // Author, both dates, Producer, Title, Subject, Keywords and the additional
  // strings; nothing without a source.
  void Assign(const TKPPDFExportInfo* Source);
};

class TKPCustomPDFExport;

using TKPNotifyEvent = std::function<void(TKPCustomPDFExport* Sender)>;
using TKPPDFOnInternStartPage = TKPNotifyEvent;
using TKPPDFErrorEvent = std::function<void(TKPCustomPDFExport* Sender, int32_t Num, const std::string& Text)>;
using TKPPDFMergeTextEvent = std::function<void(TKPCustomPDFExport* Sender, std::string& Text)>;
using TKPPDFUpdateGaugeEvent = std::function<void(TKPCustomPDFExport* Sender, int32_t Position)>;
// Watermark request: page number in, a metafile handle or a metafile file name out.
using TKPPDFWatermarkRequest =
    std::function<void(TKPCustomPDFExport* Sender, int32_t Page, const platform::Metafile*& Handle, std::string& FileName)>;

class TKPCustomPDFExport {
 public:
  TKPCustomPDFExport();
  virtual ~TKPCustomPDFExport();
  TKPCustomPDFExport(const TKPCustomPDFExport&) = delete;
  TKPCustomPDFExport& operator=(const TKPCustomPDFExport&) = delete;

  // ---- properties (plain)
  std::string Filename;
  bool InMemoryMode = false;
  TKPEncodeStreamMethod EncodeStreamMethod = kpEncodeNone;
  TKPCompressStreamMethod CompressStreamMethod = kpCompressNone;
  TKPPDFPageModes PageMode = pwUseNone;
  TKPPDFZoomModes ZoomMode = pwZoomDefault;
  TKPPDFFontMode FontMode = kpUseTrueTypeFonts;
  TKPDFEncryption Encryption;
  TKPPDFCidFontMode CidFontMode = kpCIDOff;
  TKPDFSecurity Security = kpp40bit;
  bool CreateThumbnails = false;
  bool CreateOutlines = false;
  TKPPDFReadMode PDFReadMode = kpReadStandard;
  TKPPDFInputfileMode InputfileMode = pwIgnoreInput;
  std::string InputFile;
  uint8_t ExtraMessages = 0;  // extramessages bits
  std::vector<std::string> ExcludedFonts, Type3Fonts;
  std::string UserPassword, OwnerPassword;
  TKPPDFCanvasReference CanvasReference = kprefScreen;
  bool AutoLaunch = false;
  // published by TKPPDFPrinter
  bool ConvertJPEGData = false;
  bool DebugMode = false;
  std::string DebugMetafilePath;
  // an attached output stream receives the document at EndDoc
  std::ostream* OutputStream = nullptr;

  // ---- properties with effects (passed on at once while an engine exists)
  TKPPDFAMode PDFAMode() const { return pdfaMode_; }
  void SetPDFAMode(TKPPDFAMode Value);
  int32_t PreselectedCJK() const { return preselectedCJK_; }
  void SetPreselectedCJK(int32_t Value);
  uint16_t ModesEx() const { return modesEx_; }
  void SetModesEx(uint16_t Value);
  TKPJPEGQuality JPEGQuality() const { return jpegQuality_; }
  void SetJPEGQuality(TKPJPEGQuality Value);
  uint32_t Modes() const { return modes_; }  // TKPDevModes bits
  void SetModes(uint32_t Value);
  uint8_t Options() const { return options_; }  // TKPDFOption bits
  void SetOptions(uint8_t Value);
  const std::string& MergeStart() const { return mergeStart_; }
  void SetMergeStart(const std::string& Value);
  TKPPDFExportInfo& Info() { return info_; }
  void SetInfo(const TKPPDFExportInfo& Value) { info_.Assign(&Value); }

  // ---- events
  TKPNotifyEvent BeforeBeginDoc, AfterBeginDoc, BeforeEndDoc, AfterEndDoc;
  TKPPDFErrorEvent OnError;
  TKPPDFMergeTextEvent OnMergeText;
  TKPPDFUpdateGaugeEvent OnUpdateGauge;
  TKPPDFOnInternStartPage OnInternStartPage;
  TKPPDFWatermarkRequest OnWatermarkRequest;
  // opens a written file with the desktop's program (AutoLaunch); set by default
  std::function<void(const std::string&)> OnLaunch;

  // ---- operations
  virtual void LockEngine();
  virtual void UnlockEngine();
  virtual void InitPageInfo(TKPPageRecord& Page, int32_t XRes, int32_t YRes);
  virtual void BeforeEndPage() {}
  virtual void BeginDoc();
  virtual void CloseCanvas();
  virtual void EndPage();
  virtual void StartPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation);
  virtual void Abort();
  virtual void EndDoc();

  // The page's metafile canvas (units: page pixels), created on first use.
  platform::Canvas* Canvas();
  // Places a bitmap in page pixels; the image number, 0 when none. With
  // CompressionWorkers > 0 the bitmap is copied and deflated on worker
  // threads while the caller draws on (at most that many wait); the file's
  // bytes are the same. With DeflateThreads > 0 a large bitmap is deflated
  // in pieces on that many threads (the bytes do not depend on the number;
  // 0: in one piece). With Palette a bitmap of at most 256 colours is
  // written as indices into a table of them (the same pixels, fewer bytes).
  int32_t DrawBitmap(int32_t X, int32_t Y, int32_t Width, int32_t Height, const platform::Image* Bitmap,
                     int32_t CompressionWorkers = 0, int32_t DeflateThreads = 0, bool Palette = false);
  // Places a picture of PictureWidth x PictureHeight pixels made in bands:
  // band(row) draws the band whose first row is the picture's row `row` and
  // gives its bitmap; band(PictureHeight) comes after the last band, when
  // its bitmap is no longer needed. The file gets the bytes DrawBitmap gives
  // for the whole picture (without workers, with the same Palette), but the
  // picture is never held as a whole.
  int32_t DrawBands(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t PictureWidth,
                    int32_t PictureHeight, const std::function<const platform::Image*(int32_t row)>& band,
                    int32_t DeflateThreads = 0, bool Palette = false);

  // ---- state
  TKPEngineHandle Engine() const { return engine_; }
  bool InDocument() const { return inDocument_; }
  bool PageOpen() const { return pageOpen_; }
  int32_t PageCount() const { return pageCounter_; }
  bool Aborted() const { return aborted_; }
  bool StartFailed() const { return startFailed_; }
  bool EngineError() const { return engineError_; }
  int32_t InputPageCount() const { return inputPages_; }
  const platform::Metafile* PageMetafile() const { return metafile_.get(); }
  // The two texts passed as S 20 and S 19 at BeginDoc.
  std::string ExtraText20, ExtraText19;

  // The engine callback (kind, code, text).
  void EngineMessage(int Kind, int Code, const std::string& Text);

 protected:
  int32_t InterfaceLevel = 4;
  bool OwnsEngine = true;
  TKPPageRecord PageRecord;
  bool PageRecordPreset = false;

  void RaiseError(const std::string& Text);

 private:
  TKPEngineHandle engine_ = nullptr;
  bool inDocument_ = false;
  int32_t nesting_ = 0;
  bool pageOpen_ = false;
  int32_t pageCounter_ = 0;
  int32_t pageWidth_ = 0, pageHeight_ = 0, xRes_ = 72, yRes_ = 72;
  int32_t defaultXRes_ = 72, defaultYRes_ = 72;
  std::unique_ptr<platform::Metafile> metafile_;
  std::unique_ptr<platform::MetafileCanvas> canvas_;
  std::vector<std::string> watermarkSources_;
  int32_t inputPages_ = 0;
  bool aborted_ = false;
  bool startFailed_ = false;
  bool engineError_ = false;

  TKPPDFAMode pdfaMode_ = kpdfaNone;
  int32_t preselectedCJK_ = 128;
  uint16_t modesEx_ = 0;
  TKPJPEGQuality jpegQuality_ = kpNoJPEG;
  uint32_t modes_ = modeBit(kpClipRectSupport) | modeBit(kpArabicAlwaysAsOutline);
  uint8_t options_ = 0;
  std::string mergeStart_;
  TKPPDFExportInfo info_;

  void freeEngine();
  void freeCanvas();
  int32_t command(int32_t Number, intptr_t Argument = 0, void* Record = nullptr);
  std::string watermark();
  void startCommonPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation);
  void drawMetafile(const platform::Metafile* Metafile, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    int32_t XRes, int32_t YRes);
  void writeDebugMetafile();
};

// The component of the export dialog.
class TKPPDFPrinter : public TKPCustomPDFExport {};

// Companion carrying three settings.
class TKPPDFProperties {
 public:
  TKPCustomPDFExport* PDFPrinter = nullptr;
  bool ShowStartButton = false;
  bool ShowInputModes = false;
};

// The process-wide lock of LockEngine and UnlockEngine.
std::mutex& PDFEngineLock();

// Comma text of a string list (items with blanks, commas or quotes quoted).
std::string KPCommaText(const std::vector<std::string>& List);

}  // namespace kv::pdf
