#pragma once
// A rich-text document (the content of the text editor's control): paragraphs
// of runs with per-character styles, colours, background and vertical offset,
// paragraph alignment, and the display lines the text breaks into at a given
// width. Behind it lies the window system's text document, which the editor
// control shows; it works without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv::platform {

struct RichTextRun {
  std::string text;  // UTF-8, no paragraph breaks
  bool bold = false, italic = false, underline = false, strikeOut = false;
  int8_t offset = 0;          // 1 raised, -1 lowered
  int32_t color = -1;         // 0x00BBGGRR; -1 the default colour
  int32_t background = -1;    // 0x00BBGGRR; -1 none
  std::string font;
  double pointSize = 12;
};

struct RichTextParagraph {
  uint8_t alignment = 0;  // 0 left, 1 centred, 2 right
  std::vector<RichTextRun> runs;
};

class RichTextDocument {
 public:
  RichTextDocument();  // a document of its own
  // Works on the document of an editor control (a QTextDocument*), not owned.
  explicit RichTextDocument(void* qtDocument);
  ~RichTextDocument();
  RichTextDocument(const RichTextDocument&) = delete;
  RichTextDocument& operator=(const RichTextDocument&) = delete;

  void setParagraphs(const std::vector<RichTextParagraph>& paragraphs);
  std::vector<RichTextParagraph> paragraphs() const;
  // Character counts of each paragraph's display lines with the text laid out
  // `width` pixels wide; 0 or less: no wrapping (one line per paragraph).
  std::vector<std::vector<size_t>> lineLengths(double width) const;
  void* qtDocument() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kv::platform
