#include "platform/png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <limits>

namespace kv::platform {

namespace {

const char* const kBeschaedigt = "Das Bild ist beschädigt oder hat kein PNG-Format.";

bool pngfehler(std::string* error, const char* text) {
  if (error) *error = text;
  return false;
}

}  // namespace

std::vector<uint8_t> pngEncode(const Image& image, int compressionLevel) {
  if (image.empty()) return {};
  const int level = std::clamp(compressionLevel, 0, 9);
  // Our rows are blue, green, red, padded to four bytes: exactly Qt's BGR888.
  const QImage bild(image.bits().data(), image.width(), image.height(), image.stride(), QImage::Format_BGR888);

  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&puffer, "png");
  // Qt's PNG writer takes the zlib level from the quality: level = (100 - quality) * 9 / 91.
  writer.setQuality(100 - (level * 91 + 8) / 9);
  if (!writer.write(bild)) return {};
  return std::vector<uint8_t>(daten.begin(), daten.end());
}

bool pngDecode(const uint8_t* data, size_t size, Image& image, std::string* error) {
  static const uint8_t signatur[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!data || size < sizeof signatur || std::memcmp(data, signatur, sizeof signatur) != 0 ||
      size > size_t(std::numeric_limits<int>::max()))
    return pngfehler(error, kBeschaedigt);

  const QByteArray daten = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer puffer;
  puffer.setData(daten);
  puffer.open(QIODevice::ReadOnly);
  QImageReader reader(&puffer, "png");
  reader.setDecideFormatFromContent(false);
  QImage bild;
  if (!reader.read(&bild) || bild.isNull()) return pngfehler(error, kBeschaedigt);

  const int w = bild.width(), h = bild.height();
  Image ergebnis(w, h);
  if (bild.hasAlphaChannel()) {
    // Transparent pixels are laid onto white.
    const QImage argb = bild.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return pngfehler(error, kBeschaedigt);
    for (int y = 0; y < h; ++y) {
      const QRgb* q = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      uint8_t* z = ergebnis.scanLine(y);
      for (int x = 0; x < w; ++x) {
        const unsigned a = unsigned(qAlpha(q[x]));
        const auto mische = [a](unsigned c) { return uint8_t((c * a + 255u * (255u - a) + 127u) / 255u); };
        z[3 * x] = mische(unsigned(qBlue(q[x])));
        z[3 * x + 1] = mische(unsigned(qGreen(q[x])));
        z[3 * x + 2] = mische(unsigned(qRed(q[x])));
      }
    }
  } else {
    const QImage bgr = bild.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) return pngfehler(error, kBeschaedigt);
    for (int y = 0; y < h; ++y) std::memcpy(ergebnis.scanLine(y), bgr.constScanLine(y), size_t(w) * 3);
  }
  image = std::move(ergebnis);
  return true;
}

}  // namespace kv::platform
