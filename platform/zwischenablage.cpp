/*
 * Maps clipboard format numbers to MIME types and moves bytes, pictures and metafiles through Qt's
 * clipboard. Reads go through inhalt(); writes fill one fresh QMimeData and hand it to setzen(),
 * which replaces the earlier content. Registered names live in one table for the whole process,
 * without a lock, and a number must be registered before bytes can travel under it. CF_BITMAP and
 * CF_ENHMETAFILE bypass the table and have their own functions.
 */
#include "platform/zwischenablage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <map>

namespace kv::platform {

namespace {

const char* const kEmf = "image/x-emf";
const char* const kEmfIana = "image/emf";

struct Formate {
  std::map<std::string, ClipboardFormat> nachName;  // lower-case name
  std::map<ClipboardFormat, std::string> typ;
  // Numbers follow the order of registration, so another process may number the same name
  // differently; only the MIME type is common to both.
  ClipboardFormat naechste = 0xC000;
};

Formate& formate() {
  static Formate f;
  return f;
}

// Changes ASCII letters only, whatever the locale; the bytes of an umlaut stay as they are.
std::string klein(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

// Null without an application object or with a plain QCoreApplication, since Qt's clipboard needs
// the GUI application.
QClipboard* ablage() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

// The result belongs to the clipboard: use it at once, never delete or keep it.
const QMimeData* inhalt() {
  QClipboard* c = ablage();
  return c ? c->mimeData() : nullptr;
}

// Takes ownership of `daten` in either case.
void setzen(QMimeData* daten) {
  if (QClipboard* c = ablage()) c->setMimeData(daten);
  else delete daten;
}

}  // namespace

ClipboardFormat registerClipboardFormat(const std::string& name) {
  if (name.empty()) return 0;
  Formate& f = formate();
  const std::string schluessel = klein(name);
  if (auto it = f.nachName.find(schluessel); it != f.nachName.end()) return it->second;
  // a MIME subtype holds letters, digits and ".+-" only
  std::string typ = "application/x-kartevo-";
  // Works byte by byte: "KXC_Format 1" ends as "kxc-format-1", and a two-byte UTF-8 letter becomes
  // two hyphens.
  for (char c : schluessel) {
    const bool erlaubt = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
    typ += erlaubt ? c : '-';
  }
  const ClipboardFormat nummer = f.naechste++;
  f.nachName.emplace(schluessel, nummer);
  f.typ.emplace(nummer, typ);
  return nummer;
}

std::string clipboardMimeType(ClipboardFormat format) {
  if (format == CF_BITMAP) return "image/png";
  if (format == CF_ENHMETAFILE) return kEmf;
  const Formate& f = formate();
  auto it = f.typ.find(format);
  return it == f.typ.end() ? std::string() : it->second;
}

bool clipboardHasFormat(ClipboardFormat format) {
  const QMimeData* d = inhalt();
  if (!d) return false;
  if (format == CF_BITMAP) return d->hasImage();
  if (format == CF_ENHMETAFILE) return d->hasFormat(kEmf) || d->hasFormat(kEmfIana);
  const std::string typ = clipboardMimeType(format);
  return !typ.empty() && d->hasFormat(QString::fromStdString(typ));
}

// True means that the number is registered, even when there is no clipboard to take the bytes.
bool clipboardSetData(ClipboardFormat format, const std::string& bytes) {
  if (format == CF_BITMAP || format == CF_ENHMETAFILE) return false;
  const std::string typ = clipboardMimeType(format);
  if (typ.empty()) return false;
  auto* daten = new QMimeData;
  daten->setData(QString::fromStdString(typ), QByteArray(bytes.data(), qsizetype(bytes.size())));
  setzen(daten);
  return true;
}

// Empty for a missing format as well as for empty data; clipboardHasFormat tells them apart.
std::string clipboardData(ClipboardFormat format) {
  const QMimeData* d = inhalt();
  const std::string typ = clipboardMimeType(format);
  if (!d || typ.empty() || format == CF_BITMAP || format == CF_ENHMETAFILE) return {};
  const QByteArray b = d->data(QString::fromStdString(typ));
  return std::string(b.constData(), size_t(b.size()));
}

// The first QImage only borrows the rows of `image`; copy() gives the clipboard pixels that
// outlive it.
void clipboardSetImage(const Image& image) {
  if (image.empty()) return;
  // Our rows are blue, green, red, padded to four bytes: Qt's BGR888.
  const QImage bild =
      QImage(image.bits().data(), image.width(), image.height(), image.stride(), QImage::Format_BGR888).copy();
  auto* daten = new QMimeData;
  daten->setImageData(bild);
  setzen(daten);
}

// `image` is assigned only at the end, so a failure leaves it unchanged.
bool clipboardImage(Image& image) {
  const QMimeData* d = inhalt();
  if (!d || !d->hasImage()) return false;
  const QImage bild = qvariant_cast<QImage>(d->imageData());
  if (bild.isNull()) return false;
  const int w = bild.width(), h = bild.height();
  Image ergebnis(w, h);
  if (bild.hasAlphaChannel()) {
    // ARGB32 is not premultiplied, so the alpha is applied just once below.
    const QImage argb = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
      const QRgb* q = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      uint8_t* z = ergebnis.scanLine(y);
      for (int x = 0; x < w; ++x) {
        const unsigned a = unsigned(qAlpha(q[x]));
        // Blends with white, rounded to nearest: black at alpha 128 gives (0 + 32385 + 127) / 255
        // = 127.
        const auto mische = [a](unsigned c) { return uint8_t((c * a + 255u * (255u - a) + 127u) / 255u); };
        z[3 * x] = mische(unsigned(qBlue(q[x])));
        z[3 * x + 1] = mische(unsigned(qGreen(q[x])));
        z[3 * x + 2] = mische(unsigned(qRed(q[x])));
      }
    }
  } else {
    const QImage bgr = bild.convertToFormat(QImage::Format_BGR888);
    // Row by row, because the two strides may differ; padding is not copied.
    for (int y = 0; y < h; ++y) std::memcpy(ergebnis.scanLine(y), bgr.constScanLine(y), size_t(w) * 3);
  }
  image = std::move(ergebnis);
  return true;
}

void clipboardSetEmf(const std::string& emfBytes) {
  const QByteArray b(emfBytes.data(), qsizetype(emfBytes.size()));
  // Both names go into one object, as a second setzen() would replace the first.
  auto* daten = new QMimeData;
  daten->setData(kEmf, b);
  daten->setData(kEmfIana, b);
  setzen(daten);
}

std::string clipboardEmf() {
  const QMimeData* d = inhalt();
  if (!d) return {};
  QByteArray b = d->data(kEmf);
  if (b.isEmpty()) b = d->data(kEmfIana);
  return std::string(b.constData(), size_t(b.size()));
}

}  // namespace kv::platform
