// JPEG through libjpeg, in memory.
#include "platform/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace kv::platform {

namespace {

// Converts between JPEG bytes and images in memory, one scanline at a time, swapping RGB for the
// image's blue-first byte order. Both directions install the same error manager, whose fatal
// errors jump back to the caller's setjmp, where the libjpeg object is destroyed and failure
// returned.
struct Jpegfehler {
  jpeg_error_mgr mgr;
  std::jmp_buf sprung;
};

// Must not return, as libjpeg cannot go on after error_exit, and its default would end the
// process. The cast works because mgr is the first member of Jpegfehler, so both share one
// address.
void jpegabbruch(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Jpegfehler*>(info->err)->sprung, 1);
}
void jpegstill(j_common_ptr, int) {}

}  // namespace

bool jpegDecode(std::string_view daten, Image& bild) {
  if (daten.empty()) return false;
  jpeg_decompress_struct info;
  Jpegfehler fehler;
  info.err = jpeg_std_error(&fehler.mgr);
  fehler.mgr.error_exit = jpegabbruch;
  fehler.mgr.emit_message = jpegstill;
  std::vector<uint8_t> zeile;
  Image ergebnis;
  if (setjmp(fehler.sprung)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(daten.data()), static_cast<unsigned long>(daten.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Only after the header is read, which sets a default here, and before the start, which fixes
  // the output size and components.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // Widened to 64 bits before multiplying. With the factor 4096, 1000 bytes may give up to
  // 4,096,000 pixels: 2000 x 2000 passes, 2100 x 2000 is refused before the image is allocated.
  const uint64_t pixel = uint64_t(info.output_width) * info.output_height;
  // Refuse sizes no real file of these bytes can hold (decompression bombs).
  if (info.output_components != 3 || info.output_width > 65535 || info.output_height > 65535 ||
      pixel > (uint64_t(1) << 28) || pixel > uint64_t(daten.size()) * 4096) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  ergebnis.resize(int32_t(info.output_width), int32_t(info.output_height));
  zeile.resize(size_t(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW z = zeile.data();
    const int32_t y = int32_t(info.output_scanline);
    // Stopping early gives no partial picture: jpeg_finish_decompress raises an error while
    // scanlines remain.
    if (jpeg_read_scanlines(&info, &z, 1) != 1) break;
    uint8_t* ziel = ergebnis.scanLine(y);
    for (size_t x = 0; x < info.output_width; ++x) {
      ziel[x * 3] = zeile[x * 3 + 2];
      ziel[x * 3 + 1] = zeile[x * 3 + 1];
      ziel[x * 3 + 2] = zeile[x * 3];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The caller's image is replaced only on success.
  bild = std::move(ergebnis);
  return true;
}

std::string jpegEncode(const Image& bild, int qualitaet, bool graustufen) {
  if (bild.empty()) return {};
  jpeg_compress_struct info;
  Jpegfehler fehler;
  info.err = jpeg_std_error(&fehler.mgr);
  fehler.mgr.error_exit = jpegabbruch;
  fehler.mgr.emit_message = jpegstill;
  unsigned char* puffer = nullptr;
  unsigned long groesse = 0;
  std::vector<uint8_t> zeile(size_t(bild.width()) * 3);
  if (setjmp(fehler.sprung)) {
    jpeg_destroy_compress(&info);
    std::free(puffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &puffer, &groesse);
  info.image_width = JDIMENSION(bild.width());
  info.image_height = JDIMENSION(bild.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space set; it also picks the file's colour space, so the grey choice must
  // follow.
  jpeg_set_defaults(&info);
  if (graustufen) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  // Clamped: 0 becomes 1, 150 becomes 100.
  jpeg_set_quality(&info, qualitaet < 1 ? 1 : qualitaet > 100 ? 100 : qualitaet, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const uint8_t* q = bild.scanLine(int32_t(info.next_scanline));
    for (int32_t x = 0; x < bild.width(); ++x) {
      zeile[size_t(x) * 3] = q[x * 3 + 2];
      zeile[size_t(x) * 3 + 1] = q[x * 3 + 1];
      zeile[size_t(x) * 3 + 2] = q[x * 3];
    }
    JSAMPROW z = zeile.data();
    jpeg_write_scanlines(&info, &z, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer and its size are final only after jpeg_finish_compress.
  std::string ergebnis(reinterpret_cast<const char*>(puffer), groesse);
  jpeg_destroy_compress(&info);
  // libjpeg allocates the buffer but leaves freeing it to the caller.
  std::free(puffer);
  return ergebnis;
}

}  // namespace kv::platform
