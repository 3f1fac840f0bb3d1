/*
 * Turns numbered calls on an engine handle into calls on the document device that the handle owns.
 * KPCreateEngine makes the pair, the property setters and KPSetPageRecord store values in the
 * engine, its device or the process-wide switches, and KPCommand passes each command to
 * ausfuehren, which runs it and turns its outcome into a number. The page record must be set
 * before the commands that open a page or a form, because these read size, resolution and rotation
 * from the engine. Failures below ausfuehren travel as exceptions and end in KPCommand; device
 * messages travel back through the callback stored in the engine.
 */
#include "pdf/export/engine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/image.h"
#include "platform/metafile.h"
#include "platform/sicherdatei.h"

namespace kv::pdf {

namespace {

// Comma text of a string list: items separated by commas or blanks, an item
// in double quotes may hold both ("" is a quote).
std::vector<std::string> kommatextLesen(const std::string& s) {
  // Each turn of the outer loop reads one item and at most one comma after it. The text a, "b
  // ""c"" d",,e gives four items: a, then b "c" d, then an empty one from the doubled comma, then
  // e. A comma at the very end adds no item, and a quote that is not closed runs to the end of the
  // text.
  std::vector<std::string> liste;
  size_t i = 0;
  const size_t n = s.size();
  // The cast matters: as a signed char, a UTF-8 byte from 0x80 up would be negative and count as
  // blank.
  auto leer = [&](size_t k) { return static_cast<unsigned char>(s[k]) <= ' '; };
  while (i < n) {
    while (i < n && leer(i)) ++i;
    if (i >= n) break;
    std::string eintrag;
    if (s[i] == '"') {
      ++i;
      while (i < n) {
        if (s[i] == '"') {
          if (i + 1 < n && s[i + 1] == '"') {
            eintrag += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        eintrag += s[i++];
      }
    } else {
      while (i < n && s[i] != ',' && !leer(i)) eintrag += s[i++];
    }
    liste.push_back(eintrag);
    while (i < n && leer(i)) ++i;
    if (i < n && s[i] == ',') ++i;
  }
  return liste;
}

// Splits at CR, LF or CR LF, the last counting as one break. Empty lines in the middle are kept,
// so a, CR LF, CR LF, b gives three lines; a break at the very end adds none, and an empty text
// gives an empty list.
std::vector<std::string> zeilenLesen(const std::string& s) {
  std::vector<std::string> zeilen;
  size_t start = 0;
  while (start < s.size()) {
    size_t ende = s.find_first_of("\r\n", start);
    if (ende == std::string::npos) {
      zeilen.push_back(s.substr(start));
      break;
    }
    zeilen.push_back(s.substr(start, ende - start));
    start = ende + 1;
    if (s[ende] == '\r' && start < s.size() && s[start] == '\n') ++start;
  }
  return zeilen;
}

// Joins surrogate pairs and writes each code point as one to four bytes. A surrogate without its
// partner becomes U+FFFD, so the result stays valid UTF-8.
std::string utf16ZuUtf8(const std::u16string& w) {
  std::string t;
  for (size_t i = 0; i < w.size(); ++i) {
    uint32_t c = w[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F
      // 98 80. The second unit is skipped here, otherwise it would be read again as a lone
      // surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      t += char(c);
    } else if (c < 0x800) {
      t += char(0xC0 | (c >> 6));
      t += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      t += char(0xE0 | (c >> 12));
      t += char(0x80 | ((c >> 6) & 0x3F));
      t += char(0x80 | (c & 0x3F));
    } else {
      t += char(0xF0 | (c >> 18));
      t += char(0x80 | ((c >> 12) & 0x3F));
      t += char(0x80 | ((c >> 6) & 0x3F));
      t += char(0x80 | (c & 0x3F));
    }
  }
  return t;
}

int32_t rundenGerade(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A form being recorded counts as well, so an image sent between BEGINFORM and ENDFORM goes into
// the form instead of opening a page.
bool seiteOffen(const TKPPDFDeviceEX& d) { return d.CurrentPage != nullptr || d.OpenForm != nullptr; }

// Places image n in R's rectangle; an image without a page gets a page of its own.
void bildPlatzieren(TKPEngine& h, int32_t n, const TKPBitmapRequest& r) {
  TKPPDFDeviceEX& d = *h.Device;
  int32_t iw = 0, ih = 0;
  // Numbers of 0 or below stand for a failed or missing registration and draw nothing. The size
  // check also keeps the divisions by iw and ih below from meeting zero.
  if (n <= 0 || !d.Images.ImageSize(n, iw, ih) || iw == 0 || ih == 0) return;
  if (seiteOffen(d)) {
    d.PlaceImage(n, r.X, r.Y, r.Width, r.Height);
    return;
  }
  // negative box sizes count as not given: a page never gets a negative size
  const int32_t W = r.Width, H = r.Height;
  // With no box size the page takes the image size, one point per pixel. With both sides given,
  // the longer side of the image takes its box side and the other follows the ratio: 200 x 100 in
  // a 50 x 80 box gives 50 x 25, and 100 x 200 gives 40 x 80. With one side given, the other is
  // scaled from it.
  int32_t w = iw, hh = ih;
  if (W > 0 && H > 0) {
    const double a = double(ih) / double(iw);
    if (a > 1) {
      hh = H;
      w = rundenGerade(H / a);
    } else {
      w = W;
      hh = rundenGerade(W * a);
    }
  } else if (W > 0) {
    w = W;
    hh = rundenGerade(double(ih) * W / iw);
  } else if (H > 0) {
    hh = H;
    w = rundenGerade(double(iw) * H / ih);
  }
  // At 72 dots per inch a device pixel is one point, so w and hh serve both as the page size and
  // as the image rectangle.
  d.OpenPage(w, hh, 72, 72, 0);
  try {
    d.PlaceImage(n, 0, 0, w, hh);
  } catch (...) {
    // The page opened here must not stay open after a failure, or seiteOffen would send the next
    // image onto it.
    d.ClosePage();
    throw;
  }
  d.ClosePage();
}

// A device-independent bitmap (24 or 32 bits per pixel, uncompressed) as image.
bool dibLesen(const uint8_t* kopf, const uint8_t* bits, platform::Image& bild) {
  // The fields are read byte by byte at their offsets in the little-endian header, so the pointer
  // needs no alignment. A header below 40 bytes lacks the later fields and is refused.
  const uint32_t groesse = platform::leU32(kopf);
  if (groesse < 40) return false;
  const int32_t breite = platform::leI32(kopf + 4);
  const int32_t hoehe = platform::leI32(kopf + 8);
  const uint16_t bitzahl = platform::leU16(kopf + 14);
  const uint32_t kompression = platform::leU32(kopf + 16);
  // INT32_MIN is refused because its absolute value does not fit into 32 bits, and std::abs below
  // would overflow.
  if (breite <= 0 || hoehe == 0 || hoehe == INT32_MIN || (bitzahl != 24 && bitzahl != 32) ||
      (kompression != 0 && kompression != 3))
    return false;
  const int32_t zeilen = std::abs(hoehe);
  // Multiplied in 64 bits so that the limit of 2^28 pixels is tested before the product could
  // overflow and before memory is requested.
  if (int64_t(breite) * zeilen > (int64_t(1) << 28)) return false;
  const size_t bpp = bitzahl / 8;
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes with 3 of padding.
  const size_t zeilenbytes = ((size_t(breite) * bitzahl + 31) / 32) * 4;
  bild.resize(breite, zeilen);
  for (int32_t y = 0; y < zeilen; ++y) {
    const int32_t quelle = hoehe > 0 ? zeilen - 1 - y : y;  // positive height: bottom-up rows
    const uint8_t* q = bits + size_t(quelle) * zeilenbytes;
    uint8_t* z = bild.scanLine(y);
    for (int32_t x = 0; x < breite; ++x) {
      // The three colour bytes keep their order; the fourth byte of a 32-bit pixel is dropped.
      z[x * 3] = q[x * bpp];
      z[x * 3 + 1] = q[x * bpp + 1];
      z[x * 3 + 2] = q[x * bpp + 2];
    }
  }
  return true;
}

// The first source found in the record wins, in the order of the branches: a known image number,
// bands, a bitmap handle, a device-independent bitmap, raw pixels. A newly registered image leaves
// its number in the record, so the caller can draw it again later by that number alone. An
// unusable header or raw format sets the number to -1 without an exception.
int32_t exBitmap(TKPEngine& h, void* record) {
  if (!record) throw EKPPDFError("Wrong Arguments for VIZOR_EXBITMAP");
  auto& r = *static_cast<TKPBitmapRequest*>(record);
  TKPPDFDeviceEX& d = *h.Device;
  if (r.ImageNumber > 0) {
    bildPlatzieren(h, r.ImageNumber, r);
  } else if (r.Bands) {
    // Negative thread counts are raised to 0 first, since a direct cast to size_t would make them
    // huge.
    r.ImageNumber = d.Images.RegisterBands(r.BandsWidth, r.BandsHeight, r.Bands, size_t(std::max(r.DeflateThreads, 0)),
                                           r.Palette > 0);
    bildPlatzieren(h, r.ImageNumber, r);
  } else if (r.Bitmap) {
    r.ImageNumber = d.Images.RegisterBitmap(r.Bitmap, false, size_t(std::max(r.CompressionWorkers, 0)),
                                            size_t(std::max(r.DeflateThreads, 0)), r.Palette > 0);
    bildPlatzieren(h, r.ImageNumber, r);
  } else if (r.BitmapHeader && r.BitmapBits) {
    platform::Image bild;
    if (!dibLesen(r.BitmapHeader, r.BitmapBits, bild)) {
      d.ReportMessage(kpMsgInvalidBitmap, "");
      r.ImageNumber = -1;
    } else {
      r.ImageNumber = d.Images.RegisterBitmap(&bild, false);
      bildPlatzieren(h, r.ImageNumber, r);
    }
  } else if (r.RawData) {
    // Gray has one channel, anything else three. With the default of 8 bits per component this
    // gives 8 or 24 bits per pixel, and other totals are refused.
    const int32_t kanaele = r.RawFormat == kpImageRawGray ? 1 : 3;
    const int32_t bpp = (r.RawBitsPerComponent > 0 ? r.RawBitsPerComponent : 8) * kanaele;
    if ((bpp != 24 && bpp != 8) || r.RawWidth <= 0 || r.RawHeight <= 0) {
      r.ImageNumber = -1;
    } else {
      // The second argument is the distance between rows, here without padding: 100 pixels at 24
      // bits make 300 bytes.
      r.ImageNumber = d.Images.RegisterRaw(r.RawData, r.RawWidth * (bpp / 8), r.RawWidth, r.RawHeight, 0, bpp);
      bildPlatzieren(h, r.ImageNumber, r);
    }
  } else if (r.DataPresent) {
    // pre-formatted PNG data are not supported: nothing is drawn
    if (!(r.RawFormat & kpRawFormatPNG)) bildPlatzieren(h, r.ImageNumber, r);
  } else {
    throw EKPPDFError("Wrong Arguments for VIZOR_EXBITMAP");
  }
  return 0;
}

// Writes the whole document to `name`: first into a temporary file next to
// it, then renamed over it, so a failure never leaves half a file there.
void ausgabeSichern(TKPPDFDeviceEX& d, const char* name) {
  if (!name || !*name) return;
  const std::string ziel = name;
  if (!d.FileStream()) return;
  if (d.OutputInMemory) {
    // A document in memory is saved only while ReadMode is 0; otherwise the call ends quietly.
    if (d.ReadMode != 0) return;
  } else {
    auto klein = [](std::string s) {
      std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
      return s;
    };
    // The output already goes to this very file, so there is nothing to copy. Upper and lower case
    // count as equal here.
    if (klein(ziel) == klein(d.OutputFileName)) return;
  }
  const int64_t groesse = d.CopyOutput(nullptr, 0);  // also writes what waits
  // a document in memory is written from there, without a copy of it
  std::string kopie;
  // Only a view: it points into the memory stream or into kopie, so neither may change before the
  // file has been written.
  std::string_view daten;
  if (auto* speicher = dynamic_cast<TKPMemoryStream*>(d.FileStream());
      speicher && int64_t(speicher->rdbuf()->view().size()) == groesse) {
    // The stream's buffer is used directly only when its length equals the size that CopyOutput
    // reported; in any other case the bytes are fetched through CopyOutput.
    daten = speicher->rdbuf()->view();
  } else {
    kopie.assign(static_cast<size_t>(std::max<int64_t>(groesse, 0)), '\0');
    if (groesse > 0) d.CopyOutput(kopie.data(), groesse);
    daten = kopie;
  }
  std::string fehler;
  if (!platform::dateisicherschreiben(ziel, daten, &fehler)) {
    // the reason as the file layer gives it (a full disk, a write-protected file ...)
    d.ReportMessage(kpMsgCannotCreateFile, fehler);
    // The message above reaches the engine callback; the exception then makes KPCommand return -1
    // instead of the 0 of a finished save.
    throw EKPPDFError(fehler);
  }
}

// Each command reads the record in its own way: as a TKPCommandRecord, a TKPBitmapRequest, a
// zero-terminated text or an output buffer. rec is therefore only a view of the pointer and may be
// used only in commands that expect that record. Results differ too: BEGINDOC and ENDDOC give 0
// for success, PLAYEMFDATA gives 1.
int32_t ausfuehren(TKPEngine& h, int32_t befehl, intptr_t argument, void* record) {
  TKPPDFDeviceEX& d = *h.Device;
  auto* rec = static_cast<TKPCommandRecord*>(record);
  switch (befehl) {
    case KPCMD_BEGINDOC:
      if (record) d.FileName = static_cast<const char*>(record);
      return d.BeginDocument(576, 800, 0, 72) ? 0 : 1;
    case KPCMD_ENDDOC:
      return d.EndDocument() ? 0 : 1;  // 1: nothing written (no page)
    case KPCMD_STARTPAGE:
      d.OpenPage(h.PageWidth, h.PageHeight, h.XRes, h.YRes, KPPageRotation(h.Rotation));
      return 0;
    case KPCMD_ENDPAGE:
      d.ClosePage();
      return 0;
    case KPCMD_COPYOUTPUT: {
      // The first call only asks for the size, so a caller can send the command without a buffer,
      // allocate, and send it again. A positive argument is the capacity of the buffer and limits
      // the copy; with 0 or less the buffer must hold the whole document.
      const int64_t groesse = d.CopyOutput(nullptr, 0);
      if (record) d.CopyOutput(static_cast<char*>(record), argument > 0 ? std::min<int64_t>(argument, groesse) : groesse);
      return static_cast<int32_t>(std::min<int64_t>(groesse, INT32_MAX));
    }
    case KPCMD_SAVEOUTPUT:
      ausgabeSichern(d, static_cast<const char*>(record));
      return 0;
    case KPCMD_CLOSEOUTPUT:
      d.CloseOutput();
      return 0;
    case KPCMD_DRAWMETAFILE: {
      // The record's handle is used only when MetafilePresent is above 0; otherwise the argument
      // is read as a pointer. The record's rectangle applies in either case, and without a record
      // the rectangle is all zeros.
      const platform::Metafile* mf = nullptr;
      if (rec && rec->MetafilePresent > 0 && rec->Metafile)
        mf = rec->Metafile;
      else
        mf = reinterpret_cast<const platform::Metafile*>(argument);
      if (!mf || mf->empty()) return 0;
      if (rec)
        d.PlayMetafile(mf->bytes().data(), uint32_t(mf->bytes().size()), false, rec->X, rec->Y, rec->Width,
                       rec->Height, rec->ParamA, rec->ParamB);
      else
        d.PlayMetafile(mf->bytes().data(), uint32_t(mf->bytes().size()), false, 0, 0, 0, 0, 0, 0);
      return 0;
    }
    case KPCMD_BEGINFORM:
      if (!rec) throw EKPPDFError("Wrong Arguments for form");
      d.BeginForm(rec->Name.data(), rec->Width, rec->Height, rec->ParamA, h.XRes, h.YRes);
      return 0;
    case KPCMD_ENDFORM:
      d.EndForm();
      return 0;
    case KPCMD_DRAWNAMEDOBJECT:
      if (!rec) throw EKPPDFError("Wrong Arguments for named object");
      // Position and size are converted to points here, while BEGINFORM hands over pixels together
      // with the resolution.
      d.DrawNamedObject(rec->Name.data(), KPPixelToPointX(&h, rec->X), KPPixelToPointY(&h, rec->Y),
                        KPPixelToPointX(&h, rec->Width), KPPixelToPointY(&h, rec->Height), rec->ParamA);
      return 0;
    case VIZOR_EXBITMAP:
      return exBitmap(h, record);
    case KPCMD_RESETSTATE:
      d.ResetDrawingState();
      return 0;
    case KPCMD_VERSION:
      return KPEngineVersion;
    case KPCMD_ERRORSTATE:
      return d.ErrorFlag ? 1 : 0;
    case KPCMD_PLAYEMFDATA:
      if (rec && rec->MetafileData)
        return (d.PlayEMF(rec->MetafileData, rec->MetafileSize, rec->X, rec->Y, rec->Width, rec->Height, false, 0, 0)
                    ? 1
                    : 0) &
               127;
      return 0;
    case KPCMD_SOFTMASKNEXT:
      d.Images.SoftMaskNext = true;
      return 0;
    case KPCMD_LINKRECT:
      if (!rec) return -1;
      d.LinkRect(rec->X, rec->Y, rec->Width, rec->Height, rec->Text2.data(),
                 (rec->Flags & 1) && rec->Text ? std::string(rec->Text) : std::string());
      return 0;
    case KPCMD_NAMEDDEST:
      if (!rec) return -1;
      d.SetNamedPosition(rec->Text2.data(), rec->X, rec->Y, true);
      return 0;
    case KPCMD_OUTLINE: {
      if (!rec) return -1;
      // Flags bit 1 takes the caption from Text, which is not bound to the 256 bytes of Name.
      const std::string titel = (rec->Flags & 2) && rec->Text ? std::string(rec->Text) : std::string(rec->Name.data());
      auto node = std::make_unique<TKPPDFOutlineNode>(&d, NameToUtf16(titel), std::string(rec->Text2.data()),
                                                      rec->ParamB, rec->X, rec->Y, rec->Width, rec->Height,
                                                      rec->ParamA);
      return d.AddOutlineNode(std::move(node), rec->Kind == 4 ? 6 : rec->Kind, rec->Number);
    }
    case KPCMD_ATTACHMENT:
      if (!rec || !rec->MetafileData) return -1;
      // The record holds a corner and a size; the device call takes two opposite corners.
      d.AddAttachment(rec->X, rec->Y, rec->X + rec->Width, rec->Y + rec->Height, rec->MetafileData, rec->MetafileSize,
                      {}, (rec->Flags & 1) != 0);
      return 0;
    case KPCMD_EMBEDFILE:
      if (!rec) return -1;
      if (rec->MetafileData)
        d.AddAssociatedFileData(rec->Name.data(), rec->Text2.data(), "application/octet-stream", rec->MetafileData,
                                rec->MetafileSize);
      else if (rec->Text)
        d.AddAssociatedFileFromFile(rec->Name.data(), rec->Text2.data(), "application/octet-stream", rec->Text);
      else
        return -1;
      return 0;
    case KPCMD_CERTIFY: {
      if (!rec) return -1;
      TKPPDFCertificate c;
      c.CertificateFile = rec->Name.data();
      c.KeyFile = rec->Text2.data();
      if (rec->Text) c.Password = rec->Text;
      d.AddSignature(c, u"Test");
      return 1;
    }
    case KPCMD_THUMBNAIL: {
      const auto* bild = reinterpret_cast<const platform::Image*>(argument);
      if (!d.CurrentPage || !bild || bild->empty()) return -1;
      d.CurrentPage->Thumbnail = d.Images.BitmapStream(bild, true);
      return 0;
    }
    case KPCMD_NAMEVALUE: {
      if (!record || argument != 101) return 0;
      const std::string t = static_cast<const char*>(record);
      // Splitting at the first equals sign lets the value contain more of them: a=b=c gives the
      // name a and the value b=c.
      const size_t eq = t.find('=');
      if (eq == std::string::npos) return -1;
      d.ValueTexts.push_back(t.substr(eq + 1));
      // The pair holds the name and the index of its text, so ValueTexts may only grow at the end;
      // removing or reordering its entries would make stored indexes point to wrong texts.
      const std::pair<std::string, int32_t> e{t.substr(0, eq), int32_t(d.ValueTexts.size() - 1)};
      // ValueNames stays sorted by name. upper_bound puts a repeated name behind the earlier ones,
      // so equal names keep the order in which they arrived.
      d.ValueNames.insert(std::upper_bound(d.ValueNames.begin(), d.ValueNames.end(), e,
                                           [](const auto& a, const auto& b) { return a.first < b.first; }),
                          e);
      return -1;
    }
    case KPCMD_FORMFIELD: {
      if (!rec) return -1;
      std::string feld;
      // Kind 1000 and odd kinds make button fields, the other even kinds text fields. Only a text
      // field carries the value from Text.
      const bool text = rec->Kind != 1000 && !(rec->Kind & 1);
      const std::string wert = rec->Text ? std::string(rec->Text) : std::string();
      if (rec->Kind == 1000) {
        feld = "005/Ff 0/FT/Btn\r";
      } else if (rec->Kind & 1) {
        feld = "001/Ff 0/FT/Btn\r";
        if (rec->ParamA) feld += "/V /Yes\r/AS/Yes\r";
      } else {
        feld = "000/FT/Tx";
        // In PDF, field flag 4096 means a multi-line text field, /Q 2 aligns right and /Q 1
        // centres. Bit 1 of Flags wins when bits 1 and 2 are both set.
        if (rec->Flags & 1) feld += "/Ff 4096";
        if (rec->Flags & 2) feld += "/Q 2\r";
        else if (rec->Flags & 4) feld += "/Q 1\r";
      }
      const int32_t x = KPPixelToPointX(&h, rec->X), y = KPPixelToPointY(&h, rec->Y);
      // The edges are built from a converted position plus a converted size, each rounded on its
      // own.
      const TKPRect r{x, y, x + KPPixelToPointX(&h, rec->Width), y + KPPixelToPointY(&h, rec->Height)};
      TKPPDFLink* f = d.AddButtonField(feld, r, kpNoColor, kpNoColor, kpNoColor, text ? &wert : nullptr);
      if (!f) return -1;
      // the strings are text strings of the document, encrypted with the field's object
      std::string& a = f->AnnotText;
      if (text) a += "/V(" + TextString(f, wert) + ")\r";
      // strnlen limits the read to the array, even when all 256 bytes are filled and no terminator
      // is left.
      const std::string tipp(rec->Text2.data(), strnlen(rec->Text2.data(), rec->Text2.size()));
      if (!tipp.empty()) a += "/TU (" + TextString(f, tipp) + ")";
      // Encryption comes before escaping, because encrypted bytes may happen to be parentheses or
      // backslashes, which would break the PDF string if left bare.
      a += "/DA (" + EscapeString(EncryptText(f, "/Helv 0 Tf 0 g ")) + ")";
      // The counter is raised for each field, giving Field1, Field2 and so on, so that two fields
      // do not share a name.
      a += "/T(" + TextString(f, "Field" + std::to_string(++d.FieldCounter)) + ")";
      return 0;
    }
    case KPCMD_DEFINEACTION:
    case KPCMD_ACTIONEVENT: {
      if (!record) return -1;
      const std::string t = static_cast<const char*>(record);
      const size_t eq = t.find('=');
      if (eq == std::string::npos) return -1;
      // Only the first equals sign separates, so a script may contain others. The event form below
      // raises both parts to upper case; a definition is passed on as written.
      if (befehl == KPCMD_DEFINEACTION) return int32_t(d.DefineAction(t.substr(0, eq), t.substr(eq + 1)));
      auto gross = [](std::string s) {
        for (char& c : s) c = char(std::toupper(uint8_t(c)));
        return s;
      };
      d.AddActionToEvent(gross(t.substr(0, eq)), gross(t.substr(eq + 1)));
      return -1;
    }
    case KPCMD_COLORPROFILE:
      // without data the profile is the writer's sRGB profile
      if (!rec) return -1;
      return d.SetColorProfile(rec->Name.data(), rec->MetafileData, rec->MetafileData ? rec->MetafileSize : 0,
                               rec->Kind) ? 0 : -1;
    case KPCMD_AREALINK:
    case KPCMD_AREALINKFIELD: {
      if (!rec || !rec->MetafileData) return -1;
      // The bytes are copied into 16-bit values, which needs no alignment of the source and leaves
      // the caller's points unchanged by the conversion. An odd last byte is dropped.
      std::vector<int16_t> punkte(rec->MetafileSize / 2);
      std::memcpy(punkte.data(), rec->MetafileData, punkte.size() * 2);
      // Values alternate between x and y: even indexes use the horizontal resolution, odd ones the
      // vertical.
      for (size_t i = 0; i < punkte.size(); ++i)
        punkte[i] = int16_t(i % 2 ? KPPixelToPointY(&h, punkte[i]) : KPPixelToPointX(&h, punkte[i]));
      d.AddAreaLink(punkte.data(), int32_t(punkte.size()), rec->Text2.data(),
                    befehl == KPCMD_AREALINKFIELD ? std::max(1, rec->Number) : rec->Number,
                    (rec->Flags & 1) && rec->Text ? std::string(rec->Text) : std::string());
      return 0;
    }
    default:
      return -1;
  }
}

}  // namespace

// Keeps at most 255 bytes. Clearing the array first removes a longer earlier name and guarantees
// the closing zero.
void TKPCommandRecord::SetName(const std::string& name) {
  Name.fill(0);
  std::memcpy(Name.data(), name.data(), std::min(name.size(), Name.size() - 1));
}

// Defined here and not in the header, where TKPPDFDeviceEX is only declared: the unique_ptr needs
// the complete type to delete the device.
TKPEngine::TKPEngine() = default;
TKPEngine::~TKPEngine() = default;

void EngineDebug(const std::string& line) {
  if (EngineDebugOutput)
    EngineDebugOutput(line);
  else
    std::cerr << line << '\n';
}

// The product is formed in 64 bits, so it cannot overflow. Example: 5 * 72 / 144 has quotient 2
// and remainder 72; twice 72 reaches 144, so the result is 3, and for -5 it is -3. A result
// outside 32 bits also gives -1, which cannot be told from a true -1.
int32_t KPMulDiv(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return -1;
  const int64_t p = int64_t(A) * int64_t(B);
  int64_t q = p / C;
  const int64_t rest = p % C;
  // The direction comes from the signs of product and divisor, because the quotient may be 0 and
  // then has no sign: -1 / 2 must become -1.
  if (2 * std::llabs(rest) >= std::llabs(int64_t(C))) q += ((p < 0) != (C < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int32_t>(q);
}

// 1 gives 90 and 3 gives 270. Even values pass unchanged, so 0 and angles already in degrees, such
// as 90, 180 or 270, stay as they are.
int32_t KPPageRotation(int32_t r) {
  if ((r & 3) == 3) return 270;
  if (r & 1) return 90;
  return r;
}

// The caller owns the returned handle and must release it with KPFreeEngine. Until release() the
// unique_ptr holds it, so an exception during the setup frees engine and device.
TKPEngineHandle KPCreateEngine(int32_t Reserved1, int32_t Reserved2, int32_t Reserved3, int32_t Level,
                               TKPEngineCallback Callback, void* CallbackData) {
  if (Level > 3) return nullptr;
  auto h = std::make_unique<TKPEngine>();
  h->Device = std::make_unique<TKPPDFDeviceEX>();
  h->Reserved = {Reserved1, Reserved2, Reserved3};
  h->Callback = std::move(Callback);
  h->CallbackData = CallbackData;
  // the device's messages go to the engine callback
  TKPPDFDeviceEX* d = h->Device.get();
  // A handler that the device already has is kept. The lambda holds a plain pointer to the device
  // that stores it, and it reads EngineCallback at the moment of the message, which KPCommand
  // refreshes at the start of each command.
  if (!d->OnStatus)
    d->OnStatus = [d](TKPPDFOutput*, void*, int kind, int code, const std::u16string& text) {
      if (d->EngineCallback) d->EngineCallback(kind, code, utf16ZuUtf8(text));
    };
  return h.release();
}

void KPFreeEngine(TKPEngineHandle Handle) { delete Handle; }

// A null text counts as empty and so clears the property. Ids 9, 13 and 21 replace a whole list
// from comma text, and id 16 replaces one from lines.
bool KPSetStringProperty(TKPEngineHandle Handle, int32_t Id, const char* Text) {
  if (!Handle || !Handle->Device) return false;
  TKPPDFDeviceEX& d = *Handle->Device;
  const std::string t = Text ? Text : "";
  switch (Id) {
    case 1: d.Info.Author = t; break;
    case 2: d.Info.CreationDate = t; break;
    case 3: d.Info.ModDate = t; break;
    case 4: d.Info.Producer = t; break;
    case 5: d.Info.Title = t; break;
    case 6: d.Info.Subject = t; break;
    case 7: d.Info.Keywords = t; break;
    case 9: d.ExcludedFonts = kommatextLesen(t); break;
    case 10: d.OwnerPassword = t; break;
    case 11: d.UserPassword = t; break;
    case 12: d.InputFileName = t; break;
    case 13: d.SecondFonts = kommatextLesen(t); break;
    case 14: d.MergeStart = t; break;
    case 15: d.MergeText = t; break;
    case 16: d.Info.ExtraStrings = zeilenLesen(t); break;
    case 17: d.Info.Copyright = t; break;
    case 18: d.Info.CopyrightURL = t; break;
    case 19: d.ExtraText[0] = t; break;
    case 20: d.ExtraText[1] = t; break;
    case 21: d.Type3FontList = kommatextLesen(t); break;
    default: return false;
  }
  return true;
}

bool KPSetStringPropertyW(TKPEngineHandle Handle, int32_t Id, const char16_t* Text) {
  if (!Handle) return false;
  std::u16string w;  // the whole text, not cut like KPWideToString
  if (Text)
    for (const char16_t* p = Text; *p; ++p) w += *p;
  return KPSetStringProperty(Handle, Id, utf16ZuUtf8(w).c_str());
}

// The limit counts UTF-16 units, not bytes: 512 units may become up to 1536 bytes of UTF-8. A null
// text gives an empty string.
std::string KPWideToString(const char16_t* Text) {
  std::u16string w;
  if (Text)
    for (const char16_t* p = Text; *p && w.size() < 512; ++p) w += *p;
  // a pair of surrogates that the limit would split is left out
  if (w.size() == 512 && w.back() >= 0xD800 && w.back() < 0xDC00) w.pop_back();
  return utf16ZuUtf8(w);
}

// Narrow fields keep only the low bits of the value, so 256 becomes 0 in an 8-bit option. True
// means that the id is known, not that the value changed anything.
bool KPSetIntProperty(TKPEngineHandle Handle, int32_t Id, int32_t Value) {
  // process-wide switches that act without an engine
  switch (Id) {
    case 33: EngineSwitches.Switch33 = Value != 0; return true;
    case 34: EngineSwitches.TextAlignment = Value != 0; return true;
    case 35: EngineSwitches.Switch35 = Value != 0; return true;
    default: break;
  }
  // From here on a handle is required, even for ids 36, 37 and 54 to 56, which also write
  // process-wide switches and so affect every engine.
  if (!Handle || !Handle->Device) return false;
  TKPEngine& h = *Handle;
  TKPPDFDeviceEX& d = *h.Device;
  const bool flag = Value != 0;
  switch (Id) {
    case 1: d.EncodeStreamMethod = uint8_t(Value); break;
    case 2:
    case 13: d.CompressStreamMethod = uint8_t(Value); break;
    case 3: d.PageMode = uint8_t(Value); break;
    case 4: d.FontMode = uint8_t(Value); break;
    case 5:
      // Only switches on: 0 leaves the method as it is. Ids 2, 5 and 13 share this field, so the
      // last one set counts.
      if (flag) d.CompressStreamMethod = kpCompressFastFlate;
      break;
    case 6: d.ConvertJPEG = flag; break;
    case 7: d.Encryption = uint16_t(Value); break;
    case 8: d.InputfileMode = Value; break;
    case 9: d.ReadMode = Value; break;
    case 10: h.Option10 = Value; break;
    case 11: {
      const uint8_t bits = Value == 0 ? 24 : 1;
      if (bits != h.ScratchBits) h.ScratchBits = bits;
      break;
    }
    case 12:
      // 0 turns JPEG off. Values 1 to 5 pick a quality step, 3 giving 50; a negative value is the
      // quality itself, -80 giving 80. Above 5 JPEG is switched on and the earlier quality stays.
      if (Value == 0) {
        d.Images.JPEG = false;
      } else {
        d.Images.JPEG = true;
        static constexpr int32_t stufen[] = {10, 25, 50, 75, 100};
        if (Value < 0)
          d.Images.JPEGQuality = -Value;
        else if (Value <= 5)
          d.Images.JPEGQuality = stufen[Value - 1];
      }
      break;
    case 14: d.ZoomMode = uint8_t(Value); break;
    case 15: d.Security = Value; break;
    case 21: h.ExtraMessageBeforeFonts = flag; break;
    // The value is given in hundredths: 150 becomes 1.5.
    case 22: d.FloatOption22 = float(Value) / 100.0f; break;
    case 24: d.IntOption24 = Value; break;
    case 25: d.Thumbnails = flag; break;
    case 26: d.SetModes(uint32_t(Value)); break;
    case 27: d.PDFOptions = uint8_t(Value); break;
    case 28: h.Flag28 = 1; break;
    case 29: d.PreselectedCJK = Value; break;
    case 30: d.Info.PublicDomain = flag; break;
    case 31:
      d.ModesEx = uint16_t(Value);
      d.ExtendedModes = uint16_t(Value);
      break;
    case 32: d.IntOption32 = Value; break;
    case 36: EngineSwitches.Switch36 = flag; break;
    case 37: EngineSwitches.Switch37 = flag; break;
    case 50: d.PDFAMode = uint8_t(Value); break;
    case 51: d.CidFontMode = Value; break;
    case 52: h.Flag52 = flag; break;
    case 53: d.Info.UTF8 = flag; break;
    case 54:
      // A negative resolution is ignored, yet the id still counts as known.
      if (Value >= 0) EngineSwitches.InitialResolution = Value;
      break;
    case 55: EngineSwitches.Flag55 = flag; break;
    case 56: EngineSwitches.NoItalicSimulation = flag; break;
    default: return false;
  }
  return true;
}

// Must come before STARTPAGE, which opens the page from these stored values. The resolution is
// kept twice: the engine's copy goes to OpenPage and BeginForm, the device's copy serves the
// conversion from pixels to points.
void KPSetPageRecord(TKPEngineHandle Handle, const TKPPageRecord& Page) {
  if (!Handle || !Handle->Device) return;
  TKPEngine& h = *Handle;
  h.PageWidth = Page.Width;
  h.PageHeight = Page.Height;
  h.XRes = Page.XRes;
  h.YRes = Page.YRes;
  h.Rotation = Page.Rotation;
  TKPPDFDeviceEX& d = *h.Device;
  d.XResolution = Page.XRes;
  d.YResolution = Page.YRes;
  try {
    // This call does not pass through KPCommand, so it needs its own handler; the thumbnail
    // setting below is applied even when the reset fails.
    d.ResetDrawingState();
  } catch (const std::exception& e) {
    EngineDebug(std::string(e.what()) + " (page record)");
  }
  d.Thumbnails = Page.Thumbnail != 0;
}

// At 300 dots per inch 100 pixels give 100 * 72 / 300 = 24 points. Without an engine the value
// stays unchanged, and a resolution of 0 gives -1 from KPMulDiv.
int32_t KPPixelToPointX(TKPEngineHandle Handle, int32_t V) {
  const int32_t res = Handle && Handle->Device ? Handle->Device->XResolution : 72;
  return KPMulDiv(V, 72, res);
}

int32_t KPPixelToPointY(TKPEngineHandle Handle, int32_t V) {
  const int32_t res = Handle && Handle->Device ? Handle->Device->YResolution : 72;
  return KPMulDiv(V, 72, res);
}

int32_t KPCommand(TKPEngineHandle Handle, int32_t Command, intptr_t Argument, void* Record) {
  if (!Handle || !Handle->Device) return -1;
  TKPPDFDeviceEX& d = *Handle->Device;
  // Copied anew for each command, so a callback changed in the engine takes effect with the next
  // one.
  d.EngineCallback = Handle->Callback;
  d.CallbackData = Handle->CallbackData;
  try {
    return ausfuehren(*Handle, Command, Argument, Record);
  } catch (const std::ios_base::failure& e) {
    // the file could not be written: said once, in German, and the half file goes
    const int fehlernummer = errno;
    // errno was saved before this line because writing the debug text may change it. The handler
    // for stream failures has to stand before the one for std::exception, its base class, or it
    // would never be reached.
    EngineDebug(std::string(e.what()) + " (" + std::to_string(Command) + ")");
    d.FileWriteFailed(fehlernummer);
  } catch (const std::exception& e) {
    EngineDebug(std::string(e.what()) + " (" + std::to_string(Command) + ")");
  } catch (...) {
    EngineDebug("Unknown error (" + std::to_string(Command) + ")");
  }
  // Reached only after an exception; a command that returns normally leaves this flag alone.
  d.CommandStarted = false;
  return -1;
}

}  // namespace kv::pdf
