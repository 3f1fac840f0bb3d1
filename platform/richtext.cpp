/*
 * Translates between the program's paragraphs and runs and a QTextDocument, and counts the
 * characters of its display lines. setParagraphs replaces the whole content through a cursor,
 * paragraphs reads it back block by block, and lineLengths measures on a clone. They share the
 * pointer d_->dok, which names either a document owned here or one handed in; a document handed in
 * must outlive this object.
 */
#include "platform/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace kv::platform {

namespace {

// Red sits in the lowest byte: 0x00FF0000 is pure blue.
QColor farbe(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t farbwert(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

Qt::Alignment ausrichtung(uint8_t a) {
  // Values other than 1 and 2 fall back to left.
  return a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// Code points in a piece of UTF-16 text.
size_t zeichen(const QString& s, int von, int laenge) {
  // A character outside the basic plane takes two UTF-16 units; skipping its low surrogate counts
  // it once, so "a" followed by an emoji of one code point gives 2, not 3.
  size_t n = 0;
  for (int i = von; i < von + laenge && i < s.size(); ++i)
    if (!s.at(i).isLowSurrogate()) ++n;
  return n;
}

}  // namespace

// The methods work through dok; eigenes is filled just for an owned document, so a foreign one is
// not deleted with this object.
struct RichTextDocument::Impl {
  std::unique_ptr<QTextDocument> eigenes;
  QTextDocument* dok = nullptr;
};

RichTextDocument::RichTextDocument() : d_(std::make_unique<Impl>()) {
  d_->eigenes = std::make_unique<QTextDocument>();
  d_->dok = d_->eigenes.get();
  d_->dok->setDocumentMargin(0);
}

RichTextDocument::RichTextDocument(void* qtDocument) : d_(std::make_unique<Impl>()) {
  d_->dok = static_cast<QTextDocument*>(qtDocument);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
RichTextDocument::~RichTextDocument() = default;

void* RichTextDocument::qtDocument() const { return d_->dok; }

void RichTextDocument::setParagraphs(const std::vector<RichTextParagraph>& absaetze) {
  QTextDocument& dok = *d_->dok;
  dok.clear();
  QTextCursor c(&dok);
  // Groups the changes into one edit, so that an attached control does not have to follow them
  // singly.
  c.beginEditBlock();
  for (size_t i = 0; i < absaetze.size(); ++i) {
    QTextBlockFormat bf;
    bf.setAlignment(ausrichtung(absaetze[i].alignment));
    // A cleared document still has one empty block. The first paragraph takes it over; inserting a
    // block for it would leave a blank paragraph on top.
    if (i == 0)
      c.setBlockFormat(bf);
    else
      c.insertBlock(bf);
    for (const RichTextRun& r : absaetze[i].runs) {
      QTextCharFormat f;
      if (!r.font.empty()) f.setFontFamilies({QString::fromStdString(r.font)});
      f.setFontPointSize(r.pointSize > 0 ? r.pointSize : 12);
      f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
      f.setFontItalic(r.italic);
      f.setFontUnderline(r.underline);
      f.setFontStrikeOut(r.strikeOut);
      // A negative colour leaves the property unset, which is how paragraphs() later recognises
      // the default and returns -1.
      if (r.color >= 0) f.setForeground(farbe(r.color));
      if (r.background >= 0) f.setBackground(farbe(r.background));
      f.setVerticalAlignment(r.offset > 0   ? QTextCharFormat::AlignSuperScript
                             : r.offset < 0 ? QTextCharFormat::AlignSubScript
                                            : QTextCharFormat::AlignNormal);
      c.insertText(QString::fromStdString(r.text), f);
    }
  }
  c.endEditBlock();
}

std::vector<RichTextParagraph> RichTextDocument::paragraphs() const {
  std::vector<RichTextParagraph> aus;
  // Qt's fragments are stretches of equal format, so neighbouring runs that were set with the same
  // format can come back as one.
  for (QTextBlock b = d_->dok->begin(); b.isValid(); b = b.next()) {
    RichTextParagraph p;
    const Qt::Alignment a = b.blockFormat().alignment();
    // Other alignments, such as justified, are read as left.
    p.alignment = (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat f = frag.charFormat();
      RichTextRun r;
      // line separators of pasted text become blanks
      QString text = frag.text();
      text.replace(QChar::LineSeparator, QLatin1Char(' '));
      text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
      r.text = text.toStdString();
      r.bold = f.fontWeight() >= QFont::Bold;
      r.italic = f.fontItalic();
      r.underline = f.fontUnderline();
      r.strikeOut = f.fontStrikeOut();
      r.offset = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                 : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? -1
                                                                            : 0;
      // Without the property test, an unset foreground would come back as the brush's default
      // colour instead of -1.
      if (f.hasProperty(QTextFormat::ForegroundBrush)) r.color = farbwert(f.foreground().color());
      if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        r.background = farbwert(f.background().color());
      const QStringList familien = f.fontFamilies().toStringList();
      r.font = familien.isEmpty() ? f.font().family().toStdString() : familien.first().toStdString();
      // Qt reports 0 when no point size is set; the default of 12 matches the one in
      // setParagraphs.
      r.pointSize = f.fontPointSize() > 0 ? f.fontPointSize() : 12;
      p.runs.push_back(std::move(r));
    }
    aus.push_back(std::move(p));
  }
  return aus;
}

std::vector<std::vector<size_t>> RichTextDocument::lineLengths(double breite) const {
  // laid out on a copy, so that the control's own layout stays as it is
  std::unique_ptr<QTextDocument> dok(d_->dok->clone());
  dok->setDocumentMargin(0);
  QTextOption opt = dok->defaultTextOption();
  // Breaks at word boundaries where possible and inside a word that is wider than the line.
  opt.setWrapMode(breite > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  dok->setDefaultTextOption(opt);
  dok->setTextWidth(breite > 0 ? breite : -1);
  dok->documentLayout();
  dok->size();  // lays the text out
  std::vector<std::vector<size_t>> aus;
  for (QTextBlock b = dok->begin(); b.isValid(); b = b.next()) {
    std::vector<size_t> zeilen;
    const QTextLayout* l = b.layout();
    const QString text = b.text();
    if (l && l->lineCount() > 0) {
      for (int i = 0; i < l->lineCount(); ++i) {
        const QTextLine z = l->lineAt(i);
        zeilen.push_back(zeichen(text, z.textStart(), z.textLength()));
      }
    } else {
      // A paragraph without laid-out lines counts as one line, so each paragraph has at least one
      // entry.
      zeilen.push_back(zeichen(text, 0, int(text.size())));
    }
    aus.push_back(std::move(zeilen));
  }
  return aus;
}

}  // namespace kv::platform
