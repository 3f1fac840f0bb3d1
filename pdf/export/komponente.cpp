/*
 * Runs one PDF document at a time through an engine that is created at BeginDoc and fed by
 * numbered properties and commands. The settings are kept in members, so each new engine can be
 * given the full set. Within a document the order is StartPage, drawing, EndPage, repeated per
 * page, then EndDoc. Drawing on Canvas is recorded in a metafile and reaches the engine when
 * CloseCanvas runs, while bitmaps go to it directly. The engine reports back through
 * EngineMessage, which raises the events and stores the input page count that StartPage uses.
 */
#include "pdf/export/komponente.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/prozess.h"
#include "platform/system.h"

namespace kv::pdf {

namespace {

// Formats local time without a zone suffix. tm_year counts from 1900 and tm_mon from 0, hence the
// two corrections: 5 March 2024, 14:07:09 becomes D:20240305140709.
std::string datumstext(std::time_t t) {
  std::tm z{};
  localtime_r(&t, &z);
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "D:%d%.2d%.2d%.2d%.2d%.2d", z.tm_year + 1900, z.tm_mon + 1, z.tm_mday,
                z.tm_hour, z.tm_min, z.tm_sec);
  return puffer;
}

// nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
int32_t seitenmassGerundet(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

std::mutex& PDFEngineLock() {
  // The static local is created on first use, and the language makes that thread-safe. The mutex
  // is not recursive, so a thread that already holds it must not call Canvas, CloseCanvas or
  // freeCanvas, which may lock it themselves.
  static std::mutex sperre;
  return sperre;
}

std::string KPCommaText(const std::vector<std::string>& List) {
  std::string text;
  for (size_t i = 0; i < List.size(); ++i) {
    if (i) text += ',';
    const std::string& e = List[i];
    // An empty item is written as a pair of quotes, otherwise it could not be told from no item at
    // all.
    bool quoten = e.empty();
    // Read as unsigned, so bytes from 0x80 up (UTF-8 text) do not turn negative and count as
    // control characters.
    for (unsigned char c : e)
      if (c <= ' ' || c == ',' || c == '"') quoten = true;
    if (!quoten) {
      text += e;
      continue;
    }
    text += '"';
    for (char c : e) {
      // A quote inside an item is doubled. The items a, b c and x"y give a,"b c","x""y".
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

// ---------------------------------------------------------------- information

void TKPPDFExportInfo::Assign(const TKPPDFExportInfo* Source) {
  if (!Source || Source == this) return;
  Author = Source->Author;
  CreationDate = Source->CreationDate;
  ModDate = Source->ModDate;
  Producer = Source->Producer;
  Title = Source->Title;
  Subject = Source->Subject;
  Keywords = Source->Keywords;
  Strings = Source->Strings;
}

// ---------------------------------------------------------------- component

TKPCustomPDFExport::TKPCustomPDFExport() {
  info_.Producer = "Kartevo PDF-Export";
  // Both dates are taken once, here, and BeginDoc passes them on unchanged. A caller who wants
  // other times sets them through Info before BeginDoc.
  info_.CreationDate = info_.ModDate = std::time(nullptr);
  OnLaunch = [](const std::string& name) { platform::openDocument(name); };
}

TKPCustomPDFExport::~TKPCustomPDFExport() {
  // The canvas goes first, while the engine still exists. In a destructor the virtual LockEngine
  // resolves to this class's version, even if a derived class overrides it.
  freeCanvas();
  if (OwnsEngine) freeEngine();
}

void TKPCustomPDFExport::LockEngine() { PDFEngineLock().lock(); }
void TKPCustomPDFExport::UnlockEngine() { PDFEngineLock().unlock(); }

void TKPCustomPDFExport::InitPageInfo(TKPPageRecord& Page, int32_t XRes, int32_t YRes) {
  Page.XRes = XRes;
  Page.YRes = YRes;
  // Clearing the flag makes StartPage fill PageRecord from its own arguments. A derived class that
  // prepares the record itself has to set the flag after this call.
  PageRecordPreset = false;
}

void TKPCustomPDFExport::RaiseError(const std::string& Text) { throw EKPPDFError(Text); }

void TKPCustomPDFExport::freeEngine() {
  KPFreeEngine(engine_);
  // The setters take a non-null engine_ as the sign that a value can be passed on, so the pointer
  // must not outlive the engine.
  engine_ = nullptr;
}

// Throws the recording away without sending it to the engine; CloseCanvas is the way that keeps
// it. The canvas was built on the metafile and must go before it.
void TKPCustomPDFExport::freeCanvas() {
  if (canvas_) {
    LockEngine();
    canvas_.reset();
    UnlockEngine();
  }
  metafile_.reset();
}

// The meaning of the result depends on the command: 0 is success for KPCMD_BEGINDOC, KPCMD_ENDDOC
// and KPCMD_SAVEOUTPUT, while KPCMD_COPYOUTPUT gives a size.
int32_t TKPCustomPDFExport::command(int32_t Number, intptr_t Argument, void* Record) {
  return KPCommand(engine_, Number, Argument, Record);
}

// ---- settings passed on at once

void TKPCustomPDFExport::SetPDFAMode(TKPPDFAMode Value) {
  // This setter changes members only; the engine gets the level and the font mode at the next
  // BeginDoc. Level A replaces the three listed font modes by kpEmbedTrueTypeFonts, but a FontMode
  // assigned afterwards is not checked again.
  pdfaMode_ = Value;
  if (Value == kpdfaLevelA &&
      (FontMode == kpUseTrueTypeFonts || FontMode == kpEmbedSymbolTrueTypeFonts || FontMode == kpUseBase14Type1Fonts))
    FontMode = kpEmbedTrueTypeFonts;
}

void TKPCustomPDFExport::SetPreselectedCJK(int32_t Value) {
  // The member is kept as well as passed on, because BeginDoc sets up a new engine from the
  // members. The setters below work the same way.
  preselectedCJK_ = Value;
  if (engine_) KPSetIntProperty(engine_, 29, Value);
}

void TKPCustomPDFExport::SetModesEx(uint16_t Value) {
  modesEx_ = Value;
  if (engine_) KPSetIntProperty(engine_, 31, Value);
}

void TKPCustomPDFExport::SetJPEGQuality(TKPJPEGQuality Value) {
  jpegQuality_ = Value;
  if (engine_) KPSetIntProperty(engine_, 12, Value);
}

void TKPCustomPDFExport::SetModes(uint32_t Value) {
  const uint32_t immer = modeBit(kpAlwaysHighResPDF), nie = modeBit(kpNeverHighResPDF);
  // The two high-resolution bits exclude each other, and a newly set kpNeverHighResPDF wins. If it
  // was already set and Value holds both bits, kpAlwaysHighResPDF is the new wish, and the next
  // line drops kpNeverHighResPDF instead.
  if ((Value & nie) && !(modes_ & nie)) Value &= ~immer;
  if (Value & immer) Value &= ~nie;
  modes_ = Value;
  if (engine_) KPSetIntProperty(engine_, 26, int32_t(Value));
}

void TKPCustomPDFExport::SetOptions(uint8_t Value) {
  options_ = Value;
  if (engine_) KPSetIntProperty(engine_, 27, Value);
}

void TKPCustomPDFExport::SetMergeStart(const std::string& Value) {
  mergeStart_ = Value;
  if (engine_) KPSetStringProperty(engine_, 14, Value.c_str());
}

// ---- document

void TKPCustomPDFExport::BeginDoc() {
  startFailed_ = false;
  inputPages_ = 0;
  engineError_ = false;
  xRes_ = defaultXRes_;
  yRes_ = defaultYRes_;
  // The reading modes need no name, since EndDoc writes output only for kpReadStandard. A document
  // meant only for OutputStream needs InMemoryMode.
  if (Filename.empty() && !InMemoryMode && PDFReadMode == kpReadStandard)
    RaiseError("No filename or InMemoryMode was specified!");
  if (inDocument_) return;

  if (OwnsEngine) freeEngine();
  engine_ = KPCreateEngine(0, 0, 0, 1, [this](int kind, int code, const std::string& text) {
    EngineMessage(kind, code, text);
  }, this);
  if (!engine_) RaiseError("Initialization of PDF Engine failed");
  pageCounter_ = 0;
  try {
    // The XWPT names number the forms of one document, so the list has to start empty with each
    // new engine.
    watermarkSources_.clear();
    if (OnUpdateGauge) OnUpdateGauge(this, 0);
    if (BeforeBeginDoc) BeforeBeginDoc(this);
    TKPEngineHandle e = engine_;
    // Integer and string properties are numbered separately: integer 14 is the zoom mode, string
    // 14 the merge start text. A number has to be read together with the function it is passed to.
    KPSetIntProperty(e, 1, EncodeStreamMethod);
    KPSetIntProperty(e, 2, CompressStreamMethod);
    KPSetIntProperty(e, 3, PageMode);
    KPSetIntProperty(e, 14, ZoomMode);
    KPSetIntProperty(e, 4, FontMode);
    KPSetIntProperty(e, 6, ConvertJPEGData ? 1 : 0);
    KPSetIntProperty(e, 7, Encryption.bits());
    KPSetIntProperty(e, 51, CidFontMode);
    KPSetIntProperty(e, 50, pdfaMode_);
    KPSetIntProperty(e, 29, preselectedCJK_);
    KPSetStringProperty(e, 20, ExtraText20.c_str());
    KPSetStringProperty(e, 19, ExtraText19.c_str());
    KPSetIntProperty(e, 31, modesEx_);
    KPSetIntProperty(e, 15, Security);
    KPSetIntProperty(e, 12, jpegQuality_);
    KPSetIntProperty(e, 25, CreateThumbnails ? 1 : 0);
    KPSetIntProperty(e, 26, int32_t(modes_));
    KPSetIntProperty(e, 27, options_);
    KPSetIntProperty(e, 9, PDFReadMode);
    // Any reading mode sends 2 here, whatever InputfileMode holds.
    KPSetIntProperty(e, 8, PDFReadMode != kpReadStandard ? 2 : int32_t(InputfileMode));
    KPSetIntProperty(e, 21, (ExtraMessages & extramessages::kpOnEmbedFonts) ? 1 : 0);
    KPSetIntProperty(e, 53, info_.IsUTF8 ? 1 : 0);
    KPSetStringProperty(e, 2, datumstext(info_.CreationDate).c_str());
    KPSetStringProperty(e, 3, datumstext(info_.ModDate).c_str());
    KPSetStringProperty(e, 1, info_.Author.c_str());
    KPSetStringProperty(e, 4, info_.Producer.c_str());
    KPSetStringProperty(e, 5, info_.Title.c_str());
    KPSetStringProperty(e, 6, info_.Subject.c_str());
    KPSetStringProperty(e, 17, info_.CopyrightNotice.c_str());
    KPSetStringProperty(e, 18, info_.CopyrightURL.c_str());
    KPSetIntProperty(e, 30, info_.CopyrightPublicDomain ? 1 : 0);
    KPSetStringProperty(e, 21, KPCommaText(Type3Fonts).c_str());
    KPSetStringProperty(e, 7, info_.Keywords.c_str());
    KPSetStringProperty(e, 9, KPCommaText(ExcludedFonts).c_str());
    KPSetStringProperty(e, 12, InputFile.c_str());
    if (!info_.Strings.empty()) {
      std::string zeilen;
      // Each entry, the last one included, ends with CR LF; a=1 and b=2 are sent as two complete
      // lines.
      for (const std::string& s : info_.Strings) zeilen += s + "\r\n";
      KPSetStringProperty(e, 16, zeilen.c_str());
    }
    KPSetStringProperty(e, 11, UserPassword.c_str());
    KPSetStringProperty(e, 10, OwnerPassword.c_str());
    KPSetStringProperty(e, 14, mergeStart_.c_str());
    KPSetIntProperty(e, 10, 400);

    // In memory the document is built without a file; EndDoc saves it under
    // its name (temporary file, then renamed), so a failure never leaves
    // half a file under the target name.
    const std::string name = Filename;
    // The engine gets a null name when the document is built in memory or has no file name. The
    // cast only fits the untyped record parameter of command.
    const int32_t r = command(KPCMD_BEGINDOC, 0, InMemoryMode || name.empty() ? nullptr : const_cast<char*>(name.c_str()));
    if (r != 0) {
      startFailed_ = true;
      RaiseError("Cannot start PDF Document!");
    }
    aborted_ = false;
    // Has to come before AfterBeginDoc: it clears PageRecordPreset, and a record prepared during
    // that event is passed on right after it.
    InitPageInfo(PageRecord, defaultXRes_, defaultYRes_);
    inDocument_ = true;
    ++nesting_;
    // the metafile canvas records for its fixed reference device: no printer context
    if (AfterBeginDoc) AfterBeginDoc(this);
    if (PageRecordPreset) KPSetPageRecord(engine_, PageRecord);
  } catch (...) {
    // An exception can also come from the AfterBeginDoc handler, when the document already counts
    // as open. That state is taken back before the engine goes, so a later BeginDoc starts afresh.
    if (inDocument_) {
      inDocument_ = false;
      --nesting_;
    }
    freeEngine();
    throw;
  }
}

void TKPCustomPDFExport::startCommonPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes,
                                         int32_t Rotation) {
  PageRecord.Width = Width;
  PageRecord.Height = Height;
  PageRecord.XRes = XRes;
  PageRecord.YRes = YRes;
  PageRecord.Rotation = Rotation;
  PageRecord.Thumbnail = CreateThumbnails ? 1 : 0;
  KPSetPageRecord(engine_, PageRecord);
}

void TKPCustomPDFExport::drawMetafile(const platform::Metafile* Metafile, int32_t X, int32_t Y, int32_t Width,
                                      int32_t Height, int32_t XRes, int32_t YRes) {
  TKPCommandRecord r;
  r.X = X;
  r.Y = Y;
  r.Width = Width;
  r.Height = Height;
  r.ParamA = XRes;
  r.ParamB = YRes;
  r.MetafilePresent = 1;
  r.Metafile = Metafile;
  command(KPCMD_DRAWMETAFILE, 0, &r);
}

// Gives the name of the form to place on the coming page, or an empty text for none. Each source
// is recorded as a form once and found again by its key: if pages 1 and 2 both name the same file,
// both get XWPT0 and the file is loaded once.
std::string TKPCustomPDFExport::watermark() {
  if (!OnWatermarkRequest) return {};
  const platform::Metafile* handle = nullptr;
  std::string datei;
  // StartPage has not yet advanced the counter, hence the 1 added for the page about to begin.
  OnWatermarkRequest(this, pageCounter_ + 1, handle, datei);
  std::string schluessel;
  if (handle)
    schluessel = std::to_string(reinterpret_cast<uintptr_t>(handle));
  else if (!datei.empty())
    schluessel = datei;
  else
    return {};
  for (size_t i = 0; i < watermarkSources_.size(); ++i)
    if (watermarkSources_[i] == schluessel) return "XWPT" + std::to_string(i);

  // Declared outside the if so that the loaded picture is still alive when drawMetafile uses it
  // through handle.
  platform::Metafile geladen;
  if (!handle) {
    // A file that cannot be loaded leaves the page without a watermark. Its key is not stored, so
    // the next page that names it tries again.
    if (!geladen.loadFromFile(datei)) return {};
    handle = &geladen;
  }
  const std::string name = "XWPT" + std::to_string(watermarkSources_.size());
  const int32_t xr = xRes_ ? xRes_ : 72, yr = yRes_ ? yRes_ : 72;
  startCommonPage(pageWidth_, pageHeight_, xr, yr, 0);
  TKPCommandRecord form;
  form.SetName(name);
  form.Width = pageWidth_;
  form.Height = pageHeight_;
  command(KPCMD_BEGINFORM, 0, &form);
  drawMetafile(handle, 0, 0, 0, 0, 0, 0);
  command(KPCMD_ENDFORM);
  // Stored only after the form is complete. The position in the list must equal the number in the
  // name, so entries may only be appended.
  watermarkSources_.push_back(schluessel);
  return name;
}

void TKPCustomPDFExport::StartPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation) {
  pageWidth_ = Width;
  pageHeight_ = Height;
  xRes_ = XRes;
  yRes_ = YRes;
  if (!inDocument_) RaiseError("StartPage is only allowed within StartDoc and EndDoc!");
  // Asked for before KPCMD_STARTPAGE because a new watermark is recorded as a form of its own,
  // outside the page.
  const std::string zeichen = watermark();
  pageOpen_ = true;
  // A resolution of 0 becomes 72 here, so Canvas can divide by it.
  if (xRes_ == 0) xRes_ = 72;
  if (yRes_ == 0) yRes_ = 72;
  if (!PageRecordPreset) startCommonPage(Width, Height, xRes_, yRes_, Rotation);
  ++pageCounter_;
  command(KPCMD_STARTPAGE);
  auto ganzeSeite = [&](const std::string& name) {
    TKPCommandRecord r;
    r.SetName(name);
    r.Width = pageWidth_;
    r.Height = pageHeight_;
    command(KPCMD_DRAWNAMEDOBJECT, 0, &r);
  };
  // Pages beyond the input repeat its last page: with 2 input pages, pages 1, 2 and 3 get inpage1,
  // inpage2 and inpage2.
  if (inputPages_ > 0 && InputfileMode == kpUseInputAsWatermark)
    ganzeSeite("inpage" + std::to_string(std::min(pageCounter_, inputPages_)));
  // Drops a recording left over from a page that was not ended, so that it cannot appear on this
  // one.
  freeCanvas();
  if (!zeichen.empty()) ganzeSeite(zeichen);
}

platform::Canvas* TKPCustomPDFExport::Canvas() {
  if (!pageOpen_) RaiseError("StartPage() is required!");
  if (canvas_) return canvas_.get();
  LockEngine();
  try {
    metafile_ = std::make_unique<platform::Metafile>();
    // Page pixels become hundredths of a millimetre, 2540 to the inch: 595 pixels at 72 per inch
    // give 20990.
    const int32_t mmBreite = seitenmassGerundet(double(pageWidth_) / xRes_ * 2540.0);
    const int32_t mmHoehe = seitenmassGerundet(double(pageHeight_) / yRes_ * 2540.0);
    canvas_ = std::make_unique<platform::MetafileCanvas>(*metafile_, platform::hundertstelMMZuPixel(mmBreite),
                                                         platform::hundertstelMMZuPixel(mmHoehe));
    canvas_->setFrame(platform::Rect{0, 0, mmBreite, mmHoehe});
    platform::Brush leer;
    leer.style = platform::BrushStyle::Clear;
    canvas_->setBrush(leer);
    // The device's resolution may differ from the page's. With a page at 72 and a device at 96, 72
    // canvas units have to cover 96 device pixels, one inch in both.
    const int32_t ppiX = canvas_->device().dpiX, ppiY = canvas_->device().dpiY;
    if (xRes_ == 0) xRes_ = ppiX;
    if (yRes_ == 0) yRes_ = ppiY;
    // canvas units are page pixels
    if (ppiX != xRes_ || ppiY != yRes_) canvas_->setAnisotropicMapping(xRes_, yRes_, ppiX, ppiY);
  } catch (...) {
    // The canvas refers to the metafile and goes first. The lock must be released before the
    // exception leaves, or the next LockEngine would block.
    canvas_.reset();
    metafile_.reset();
    UnlockEngine();
    throw;
  }
  UnlockEngine();
  return canvas_.get();
}

void TKPCustomPDFExport::writeDebugMetafile() {
  std::string ordner = DebugMetafilePath;
  if (ordner.empty()) ordner = platform::programFolder() + "Debug";
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  const std::string datei = ordner + "Page" + std::to_string(pageCounter_) + ".EMF";
  std::error_code ec;
  // A failure to create the folder is not reported here; it shows when saving fails. Success and
  // failure are both reported through OnError with number 0.
  std::filesystem::create_directories(ordner, ec);
  const bool ok = metafile_->saveToFile(datei);
  if (OnError) OnError(this, 0, (ok ? "Wrote debug file:" : "Problem while writing debug file:") + datei);
}

void TKPCustomPDFExport::CloseCanvas() {
  int32_t ppiX = 96, ppiY = 96;
  if (canvas_) {
    // Read before the canvas is destroyed, since drawMetafile needs the resolution the recording
    // was made with. A page on which Canvas was never called has no metafile and sends nothing.
    ppiX = canvas_->device().dpiX;
    ppiY = canvas_->device().dpiY;
    LockEngine();
    canvas_.reset();  // finishes the metafile
    UnlockEngine();
  }
  if (metafile_) {
    drawMetafile(metafile_.get(), 0, 0, 0, 0, ppiX, ppiY);
    if (DebugMode) writeDebugMetafile();
    metafile_.reset();
  }
}

void TKPCustomPDFExport::EndPage() {
  BeforeEndPage();
  try {
    CloseCanvas();
  } catch (...) {
    // The engine's page is ended even if the canvas content failed, so the document can go on or
    // be closed; the caller still gets the exception.
    pageOpen_ = false;
    command(KPCMD_ENDPAGE);
    throw;
  }
  pageOpen_ = false;
  command(KPCMD_ENDPAGE);
}

// Only sets the flag that Aborted reports; the caller has to stop drawing. The next successful
// start of a document clears it.
void TKPCustomPDFExport::Abort() { aborted_ = true; }

void TKPCustomPDFExport::EndDoc() {
  if (!inDocument_ || !engine_) return;
  if (BeforeEndDoc) BeforeEndDoc(this);
  // a document that could not be finished is not saved
  const bool fertig = command(KPCMD_ENDDOC) == 0;
  // An error state is recorded in EngineError but does not prevent saving; only a failed
  // KPCMD_ENDDOC does.
  if (!fertig || command(KPCMD_ERRORSTATE) == 1) engineError_ = true;
  bool gesichert = fertig;
  if (fertig && OutputStream && PDFReadMode == kpReadStandard) {
    // The first call, without a buffer, asks for the size; the second fills a buffer of exactly
    // that size.
    const int32_t groesse = command(KPCMD_COPYOUTPUT);
    if (groesse > 0) {
      std::vector<char> puffer(static_cast<size_t>(groesse));
      command(KPCMD_COPYOUTPUT, groesse, puffer.data());
      OutputStream->write(puffer.data(), groesse);
    }
  }
  if (fertig && !Filename.empty() && PDFReadMode == kpReadStandard) {
    if (command(KPCMD_SAVEOUTPUT, 0, const_cast<char*>(Filename.c_str())) != 0) {
      engineError_ = true;
      gesichert = false;
    }
  }
  // Must follow both the copy to the stream and the saving, which read the finished output.
  command(KPCMD_CLOSEOUTPUT);
  inDocument_ = false;
  pageOpen_ = false;
  --nesting_;
  freeCanvas();
  if (OwnsEngine) freeEngine();
  defaultXRes_ = defaultYRes_ = 72;
  // The handler finds the document closed, while PageCount and EngineError still describe it until
  // the next BeginDoc. The file is opened only after the handler returns, and only if it was
  // saved.
  if (AfterEndDoc) AfterEndDoc(this);
  if (PDFReadMode == kpReadStandard && AutoLaunch && !Filename.empty() && gesichert && OnLaunch) OnLaunch(Filename);
}

namespace {

// A picture request for the page's rectangle (X, Y, Width, Height).
TKPBitmapRequest bildanfrage(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t DeflateThreads,
                             bool Palette) {
  TKPBitmapRequest r;
  r.X = X;
  r.Y = Y;
  r.Width = Width;
  r.Height = Height;
  r.DeflateThreads = DeflateThreads;
  r.Palette = Palette ? 1 : 0;
  return r;
}

}  // namespace

int32_t TKPCustomPDFExport::DrawBitmap(int32_t X, int32_t Y, int32_t Width, int32_t Height,
                                       const platform::Image* Bitmap, int32_t CompressionWorkers,
                                       int32_t DeflateThreads, bool Palette) {
  if (!inDocument_) return 0;
  TKPBitmapRequest r = bildanfrage(X, Y, Width, Height, DeflateThreads, Palette);
  // The record lives on this stack frame; the engine writes the image number back into it.
  r.Bitmap = Bitmap;
  r.CompressionWorkers = CompressionWorkers;
  // an invalid bitmap (-1) or a failed command count as no image
  if (command(VIZOR_EXBITMAP, 0, &r) != 0 || r.ImageNumber < 0) return 0;
  return r.ImageNumber;
}

int32_t TKPCustomPDFExport::DrawBands(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t PictureWidth,
                                      int32_t PictureHeight,
                                      const std::function<const platform::Image*(int32_t row)>& band,
                                      int32_t DeflateThreads, bool Palette) {
  if (!inDocument_) return 0;
  TKPBitmapRequest r = bildanfrage(X, Y, Width, Height, DeflateThreads, Palette);
  // Uses the same command as DrawBitmap, with the band function and the picture's pixel size in
  // place of a bitmap.
  r.Bands = band;
  r.BandsWidth = PictureWidth;
  r.BandsHeight = PictureHeight;
  if (command(VIZOR_EXBITMAP, 0, &r) != 0 || r.ImageNumber < 0) return 0;
  return r.ImageNumber;
}

// Called by the engine, possibly in the middle of a command, so handlers run inside the operation
// that caused the message.
void TKPCustomPDFExport::EngineMessage(int Kind, int Code, const std::string& Text) {
  switch (Kind) {
    case 1:
      if (Code == kpMsgStartPage) {
        if (OnInternStartPage) OnInternStartPage(this);
      } else if (OnError) {
        OnError(this, Code, Text);
      }
      break;
    case 2:
      // StartPage uses this count to choose the input page it places as a background.
      inputPages_ = Code;
      break;
    case 4:
      if (OnMergeText && engine_) {
        // The handler edits a copy, and the result goes back to the engine as string property 15.
        std::string t = Text;
        OnMergeText(this, t);
        KPSetStringProperty(engine_, 15, t.c_str());
      }
      break;
    default:
      break;  // no retrieval in this program
  }
}

}  // namespace kv::pdf
