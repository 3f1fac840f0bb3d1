#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kv::platform {

// ---------------------------------------------------------------- font handles

namespace {

constexpr FontHandle kStockFont = 1;

struct FontTable {
  std::map<FontHandle, LogFont> fonts;
  FontHandle next = 0x100;
  FontTable() {
    LogFont f;
    f.lfHeight = -11;
    f.lfWeight = FW_NORMAL;
    f.lfFaceName = "MS Sans Serif";
    fonts[kStockFont] = f;
  }
};

FontTable& fontTable() {
  static FontTable t;
  return t;
}

constexpr double kPi = 3.14159265358979323846;

void flattenCubic(std::vector<PointF>& out, PointF p0, PointF p1, PointF p2, PointF p3) {
  double d = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
             std::hypot(p3.x - p2.x, p3.y - p2.y);
  int n = std::clamp(int(std::ceil(std::sqrt(d) * 1.5)), 1, 1000);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + e * p3.x, a * p0.y + b * p1.y + c * p2.y + e * p3.y});
  }
}

}  // namespace

FontHandle createFontIndirect(const LogFont& font) {
  FontTable& t = fontTable();
  FontHandle h = t.next++;
  t.fonts[h] = font;
  return h;
}

bool deleteFont(FontHandle font) {
  if (font == kStockFont) return false;
  return fontTable().fonts.erase(font) > 0;
}

const LogFont* fontDescription(FontHandle font) {
  auto& f = fontTable().fonts;
  auto it = f.find(font);
  return it == f.end() ? nullptr : &it->second;
}

FontHandle stockFont() { return kStockFont; }

// ---------------------------------------------------------------- path

void Path::moveTo(PointF p) {
  points.push_back(p);
  types.push_back(PT_MOVETO);
}

void Path::lineTo(PointF p) {
  if (points.empty()) {
    moveTo(p);
    return;
  }
  points.push_back(p);
  types.push_back(PT_LINETO);
}

void Path::bezierTo(PointF c1, PointF c2, PointF p) {
  if (points.empty()) moveTo(c1);
  points.push_back(c1);
  points.push_back(c2);
  points.push_back(p);
  types.insert(types.end(), 3, PT_BEZIERTO);
}

void Path::closeFigure() {
  if (!types.empty() && (types.back() & ~PT_CLOSEFIGURE) != PT_MOVETO) types.back() |= PT_CLOSEFIGURE;
}

std::vector<Path::Figure> Path::flatten() const {
  std::vector<Figure> out;
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    uint8_t t = types[i] & ~PT_CLOSEFIGURE;
    if (t == PT_MOVETO || out.empty()) {
      out.push_back(Figure{});
      out.back().points.push_back(points[i]);
    } else if (t == PT_BEZIERTO && i + 2 < n) {
      PointF p0 = out.back().points.back();
      flattenCubic(out.back().points, p0, points[i], points[i + 1], points[i + 2]);
      i += 2;
    } else {
      out.back().points.push_back(points[i]);
    }
    if (types[i] & PT_CLOSEFIGURE) out.back().closed = true;
  }
  return out;
}

// ---------------------------------------------------------------- canvas state

Canvas::Canvas() {
  state_.fontHandle = kStockFont;
  state_.font = *fontDescription(kStockFont);
}

Canvas::~Canvas() = default;

int32_t Canvas::deviceCaps(int index) const {
  const DeviceInfo& d = device_;
  auto mm = [](int32_t px, int32_t dpi) { return dpi > 0 ? int32_t(std::lround(px * 25.4 / dpi)) : 0; };
  switch (index) {
    case HORZSIZE: return d.widthMM >= 0 ? d.widthMM : mm(d.width, d.dpiX);
    case VERTSIZE: return d.heightMM >= 0 ? d.heightMM : mm(d.height, d.dpiY);
    case HORZRES: return d.width;
    case VERTRES: return d.height;
    case BITSPIXEL: return d.bitsPerPixel;
    case PLANES: return 1;
    case LOGPIXELSX: return d.dpiX;
    case LOGPIXELSY: return d.dpiY;
    case PHYSICALWIDTH: return d.physicalWidth;
    case PHYSICALHEIGHT: return d.physicalHeight;
    case PHYSICALOFFSETX: return d.physicalOffsetX;
    case PHYSICALOFFSETY: return d.physicalOffsetY;
    default: return 0;
  }
}

void Canvas::setPen(const Pen& pen) { state_.pen = pen; }
void Canvas::setPenColor(Color c) {
  Pen p = state_.pen;
  p.color = c;
  setPen(p);
}
void Canvas::setPenWidth(int32_t w) {
  Pen p = state_.pen;
  p.width = w;
  setPen(p);
}
void Canvas::setPenStyle(PenStyle s) {
  Pen p = state_.pen;
  p.style = s;
  setPen(p);
}
void Canvas::setPenMode(PenMode m) {
  Pen p = state_.pen;
  p.mode = m;
  setPen(p);
}

void Canvas::setBrush(const Brush& brush) {
  state_.brush = brush;
  Color c = colorToRGB(brush.color);
  if (brush.style == BrushStyle::Solid) {
    state_.bkColor = c;
    state_.bkMode = BkMode::Opaque;
  } else {
    state_.bkColor = ~c & 0xFFFFFF;
    state_.bkMode = BkMode::Transparent;
  }
}
void Canvas::setBrushColor(Color c) {
  Brush b = state_.brush;
  b.color = c;
  setBrush(b);
}
void Canvas::setBrushStyle(BrushStyle s) {
  Brush b = state_.brush;
  b.style = s;
  setBrush(b);
}

void Canvas::setTextColor(Color c) { state_.textColor = c; }
void Canvas::setBkColor(Color c) { state_.bkColor = c; }
void Canvas::setBkMode(BkMode m) { state_.bkMode = m; }
void Canvas::setPolyFillMode(FillMode m) { state_.polyFillMode = m; }
void Canvas::setStretchBltMode(StretchMode m) { state_.stretchMode = m; }
void Canvas::setTextAlign(uint32_t align) { state_.textAlign = align; }
void Canvas::setMiterLimit(float limit) { state_.miterLimit = limit; }

FontHandle Canvas::selectFont(FontHandle font) {
  const LogFont* f = fontDescription(font);
  if (!f) return 0;
  FontHandle old = state_.fontHandle;
  state_.fontHandle = font;
  state_.font = *f;
  return old;
}

void Canvas::setFont(const LogFont& font) {
  state_.font = font;
  state_.fontHandle = 0;
}

int32_t Canvas::saveDC() {
  saved_.push_back(state_);
  return int32_t(saved_.size());
}

bool Canvas::restoreDC(int32_t level) {
  int32_t n = int32_t(saved_.size());
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return false;
  state_ = saved_[size_t(level - 1)];
  saved_.resize(size_t(level - 1));
  return true;
}

// ---------------------------------------------------------------- clipping

int Canvas::selectClipRegion(const Region* region, CombineMode mode) {
  if (mode == CombineMode::Copy) {
    if (region) state_.clip = *region;
    else state_.clip.reset();
  } else {
    if (!region) return REGION_ERROR;
    Region current = state_.clip ? *state_.clip : Region::fromRect(0, device_.originY, device_.width, device_.originY + device_.height);
    state_.clip = Region::combined(current, *region, mode);
  }
  return effectiveClip().kind();
}

int Canvas::intersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Region r = Region::fromRect(left, top, right, bottom);
  return selectClipRegion(&r, CombineMode::And);
}

int Canvas::excludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Region r = Region::fromRect(left, top, right, bottom);
  return selectClipRegion(&r, CombineMode::Diff);
}

Region Canvas::effectiveClip() const {
  Region dev = Region::fromRect(0, device_.originY, device_.width, device_.originY + device_.height);
  if (!state_.clip) return dev;
  return Region::combined(*state_.clip, dev, CombineMode::And);
}

Rect Canvas::clipBox() const {
  Rect dev{0, device_.originY, device_.width, device_.originY + device_.height};
  if (dev.empty()) return Rect{};
  if (!state_.clip) return dev;
  return intersect(state_.clip->bounds(), dev);
}

// ---------------------------------------------------------------- position and paths

void Canvas::moveTo(int32_t x, int32_t y) {
  state_.position = {x, y};
  if (pathOpen_) path_.moveTo({double(x), double(y)});
}

void Canvas::beginPath() {
  path_.clear();
  pathOpen_ = true;
}

void Canvas::endPath() { pathOpen_ = false; }

void Canvas::abortPath() {
  path_.clear();
  pathOpen_ = false;
}

void Canvas::closeFigure() {
  if (pathOpen_) path_.closeFigure();
}

int Canvas::selectClipPath(CombineMode mode) {
  if (pathOpen_) return REGION_ERROR;
  std::vector<std::vector<PointF>> polys;
  for (auto& f : takePath().flatten()) polys.push_back(std::move(f.points));
  Region r = Region::fromPolygonsF(polys, state_.polyFillMode);
  return selectClipRegion(&r, mode);
}

Path Canvas::takePath() {
  Path p = std::move(path_);
  path_.clear();
  return p;
}

bool Canvas::pathLineTo(int32_t x, int32_t y) {
  if (!pathOpen_) return false;
  if (path_.empty()) path_.moveTo({double(state_.position.x), double(state_.position.y)});
  path_.lineTo({double(x), double(y)});
  state_.position = {x, y};
  return true;
}

bool Canvas::pathPolyline(const Point* points, int32_t count, bool closed) {
  if (!pathOpen_) return false;
  if (!points || count < 1) return true;
  path_.moveTo({double(points[0].x), double(points[0].y)});
  for (int32_t i = 1; i < count; ++i) path_.lineTo({double(points[i].x), double(points[i].y)});
  if (closed) path_.closeFigure();
  return true;
}

bool Canvas::pathPolyBezier(const Point* points, int32_t count) {
  if (!pathOpen_) return false;
  if (!points || count < 1) return true;
  path_.moveTo({double(points[0].x), double(points[0].y)});
  for (int32_t i = 1; i + 2 < count; i += 3)
    path_.bezierTo({double(points[i].x), double(points[i].y)},
                   {double(points[i + 1].x), double(points[i + 1].y)},
                   {double(points[i + 2].x), double(points[i + 2].y)});
  return true;
}

bool Canvas::pathRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!pathOpen_) return false;
  // the figure along the outer pixels, as the window system puts it into paths
  double l = left, t = top, r = right - 1, b = bottom - 1;
  path_.moveTo({l, t});
  path_.lineTo({r, t});
  path_.lineTo({r, b});
  path_.lineTo({l, b});
  path_.closeFigure();
  return true;
}

bool Canvas::pathEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!pathOpen_) return false;
  auto pts = arcPoints(left, top, right, bottom, 0, 0, 0, 0, 0, true);
  if (pts.empty()) return true;
  path_.moveTo(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) path_.lineTo(pts[i]);
  path_.closeFigure();
  return true;
}

bool Canvas::pathArc(ArcKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd) {
  if (!pathOpen_) return false;
  auto pts = arcPoints(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  if (pts.empty()) return true;
  if (kind == ArcKind::Pie) {
    path_.moveTo({(left + right - 1) / 2.0, (top + bottom - 1) / 2.0});
    path_.lineTo(pts[0]);
  } else {
    path_.moveTo(pts[0]);
  }
  for (size_t i = 1; i < pts.size(); ++i) path_.lineTo(pts[i]);
  if (kind != ArcKind::Open) path_.closeFigure();
  return true;
}

bool Canvas::pathRoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cw,
                           int32_t ch) {
  if (!pathOpen_) return false;
  double l = left, t = top, r = right - 1, b = bottom - 1;
  double rx = std::min(std::abs(cw) / 2.0, (r - l) / 2), ry = std::min(std::abs(ch) / 2.0, (b - t) / 2);
  const int n = 8;
  auto corner = [&](double cx, double cy, double a0) {
    for (int i = 0; i <= n; ++i) {
      double a = a0 + (kPi / 2) * i / n;
      PointF p{cx + rx * std::cos(a), cy - ry * std::sin(a)};
      if (path_.empty() || (path_.types.back() & PT_CLOSEFIGURE)) path_.moveTo(p);
      else path_.lineTo(p);
    }
  };
  size_t start = path_.points.size();
  corner(r - rx, t + ry, 0);
  path_.types[start] = PT_MOVETO;
  corner(l + rx, t + ry, kPi / 2);
  corner(l + rx, b - ry, kPi);
  corner(r - rx, b - ry, 3 * kPi / 2);
  path_.closeFigure();
  return true;
}

// ---------------------------------------------------------------- text measuring

FontMetrics Canvas::textMetrics() const { return fontProvider().metrics(state_.font); }

std::vector<int32_t> Canvas::charAdvances(const std::string& text) const {
  std::vector<int32_t> out;
  FontProvider& fp = fontProvider();
  for (char32_t c : utf8ToCodePoints(text)) out.push_back(int32_t(std::lround(fp.advance(state_.font, c))));
  return out;
}

Size Canvas::textExtent(const std::string& text) const {
  int64_t w = 0;
  for (int32_t a : charAdvances(text)) w += a;
  // A giant font (a damaged text height) is held at the ends of the range.
  return Size{int32_t(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX)), textMetrics().height};
}

void Canvas::textOut(int32_t x, int32_t y, const std::string& text) {
  extTextOut(x, y, 0, nullptr, text, nullptr);
}

// ---------------------------------------------------------------- blocks

void Canvas::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Canvas& src, int32_t sx,
                    int32_t sy, Rop3 rop) {
  if (const Image* img = src.image()) {
    if (img == image()) {
      Image copy = *img;  // overlapping copy inside one image
      bitBlt(x, y, w, h, copy, sx, sy, rop);
    } else {
      bitBlt(x, y, w, h, *img, sx, sy, rop);
    }
  }
}

void Canvas::stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Canvas& src, int32_t sx,
                        int32_t sy, int32_t sw, int32_t sh, Rop3 rop) {
  if (const Image* img = src.image()) {
    if (img == image()) {
      Image copy = *img;
      stretchBlt(x, y, w, h, copy, sx, sy, sw, sh, rop);
    } else {
      stretchBlt(x, y, w, h, *img, sx, sy, sw, sh, rop);
    }
  }
}

void Canvas::stretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                           int32_t sw, int32_t sh, const Image& src, Rop3 rop) {
  stretchBlt(x, y, w, h, src, sx, sy, sw, sh, rop);
}

void Canvas::draw(int32_t x, int32_t y, const Image& src) {
  bitBlt(x, y, src.width(), src.height(), src, 0, 0, SRCCOPY);
}

void Canvas::stretchDraw(const Rect& r, const Image& src) {
  stretchBlt(r.left, r.top, r.width(), r.height(), src, 0, 0, src.width(), src.height(), SRCCOPY);
}

void Canvas::drawTransparent(int32_t x, int32_t y, const Image& src, Color key) {
  transparentBlt(x, y, src.width(), src.height(), src, 0, 0, src.width(), src.height(), key);
}

// ---------------------------------------------------------------- geometry

std::vector<PointF> arcPoints(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd,
                              double grow, bool full) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  double cx = (double(left) + right - 1) / 2, cy = (double(top) + bottom - 1) / 2;
  double rx = (double(right) - left - 1) / 2 + grow, ry = (double(bottom) - top - 1) / 2 + grow;
  if (rx < 0 || ry < 0) return {};
  double a0 = std::atan2(-(yStart - cy), xStart - cx);
  double a1 = std::atan2(-(yEnd - cy), xEnd - cx);
  if (xStart == xEnd && yStart == yEnd) full = true;
  // ray angles to the ellipse parameter
  auto param = [&](double a) { return std::atan2(rx * std::sin(a), ry * std::cos(a)); };
  double t0 = param(a0), t1 = param(a1);
  double sweep = full ? 2 * kPi : t1 - t0;
  while (sweep <= 0) sweep += 2 * kPi;
  while (sweep > 2 * kPi) sweep -= 2 * kPi;
  double r = std::max({rx, ry, 0.5});
  double step = 2 * std::acos(std::max(-1.0, 1 - 0.2 / r));
  int n = std::clamp(int(std::ceil(sweep / step)), 4, 20000);
  std::vector<PointF> out;
  out.reserve(size_t(n) + 1);
  int last = full ? n - 1 : n;
  for (int i = 0; i <= last; ++i) {
    double t = t0 + sweep * i / n;
    out.push_back({cx + rx * std::cos(t), cy - ry * std::sin(t)});
  }
  return out;
}

TextLayout layoutText(const LogFont& font, uint32_t align, int32_t x, int32_t y,
                      const std::string& text, const int32_t* advances) {
  TextLayout L;
  FontProvider& fp = fontProvider();
  FontMetrics m = fp.metrics(font);
  std::u32string cps = utf8ToCodePoints(text);
  std::vector<int32_t> adv(cps.size());
  int64_t summe = 0;  // a giant font on a long text goes beyond 32 bits
  for (size_t i = 0; i < cps.size(); ++i) {
    adv[i] = advances ? advances[i] : int32_t(std::lround(fp.advance(font, cps[i])));
    summe += adv[i];
  }
  const double total = double(summe);
  double hx = 0;
  uint32_t h = align & 6;
  if (h == TA_RIGHT) hx = -total;
  else if (h == TA_CENTER) hx = -double(summe / 2);
  double vy = 0;
  uint32_t v = align & 24;
  if (v == TA_TOP) vy = m.ascent;
  else if (v == TA_BOTTOM) vy = -m.descent;
  double a = font.lfEscapement / 10.0 * kPi / 180.0;
  double ux = std::cos(a), uy = -std::sin(a), nx = std::sin(a), ny = std::cos(a);
  // exact values at the quarter turns, so that cells keep to whole pixels
  auto snap = [](double& v) {
    if (std::fabs(v) < 1e-12) v = 0;
    else if (std::fabs(v - 1) < 1e-12) v = 1;
    else if (std::fabs(v + 1) < 1e-12) v = -1;
  };
  for (double* v : {&ux, &uy, &nx, &ny}) snap(*v);
  auto map = [&](double lx, double ly) {
    lx += hx;
    ly += vy;
    return PointF{x + lx * ux + ly * nx, y + lx * uy + ly * ny};
  };
  L.cell[0] = map(0, -m.ascent);
  L.cell[1] = map(total, -m.ascent);
  L.cell[2] = map(total, m.descent);
  L.cell[3] = map(0, m.descent);
  L.end = map(total, -vy);
  GlyphOutline g;
  double pen = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (fp.glyphOutline(font, cps[i], g)) {
      size_t pi = 0;
      std::vector<PointF> contour;
      PointF cur{0, 0};
      auto flush = [&]() {
        if (contour.size() >= 3) L.contours.push_back(std::move(contour));
        contour.clear();
      };
      for (OutlineOp op : g.ops) {
        switch (op) {
          case OutlineOp::Move:
            flush();
            cur = g.points[pi++];
            contour.push_back(map(pen + cur.x, cur.y));
            break;
          case OutlineOp::Line:
            cur = g.points[pi++];
            contour.push_back(map(pen + cur.x, cur.y));
            break;
          case OutlineOp::Quad: {
            PointF c = g.points[pi], e = g.points[pi + 1];
            pi += 2;
            PointF c1{cur.x + (c.x - cur.x) * 2 / 3, cur.y + (c.y - cur.y) * 2 / 3};
            PointF c2{e.x + (c.x - e.x) * 2 / 3, e.y + (c.y - e.y) * 2 / 3};
            std::vector<PointF> tmp;
            flattenCubic(tmp, cur, c1, c2, e);
            for (PointF p : tmp) contour.push_back(map(pen + p.x, p.y));
            cur = e;
            break;
          }
          case OutlineOp::Cubic: {
            PointF c1 = g.points[pi], c2 = g.points[pi + 1], e = g.points[pi + 2];
            pi += 3;
            std::vector<PointF> tmp;
            flattenCubic(tmp, cur, c1, c2, e);
            for (PointF p : tmp) contour.push_back(map(pen + p.x, p.y));
            cur = e;
            break;
          }
          case OutlineOp::Close: flush(); break;
        }
      }
      flush();
    }
    pen += adv[i];
  }
  double em = m.height - m.internalLeading;
  double thick = std::max(1.0, std::round(em / 14));
  auto bar = [&](double top) {
    L.bars.push_back({map(0, top), map(total, top), map(total, top + thick), map(0, top + thick)});
  };
  if (font.lfUnderline && total > 0) bar(std::max(1.0, std::round(m.descent / 2.0)));
  if (font.lfStrikeOut && total > 0) bar(-std::round(em * 0.3));
  return L;
}

TextLayout Canvas::textPlatzieren(int32_t x, int32_t y, const std::string& text, const int32_t* advances,
                                  bool& imPfad) {
  const bool updateCP = (textAlign() & TA_UPDATECP) != 0;
  if (updateCP) {
    x = currentPosition().x;
    y = currentPosition().y;
  }
  TextLayout L = layoutText(font(), textAlign(), x, y, text, advances);
  if (updateCP) mutableState().position = {int32_t(std::lround(L.end.x)), int32_t(std::lround(L.end.y))};
  imPfad = pathOpen();
  if (imPfad) {
    for (const auto& c : L.contours) {
      mutablePath().moveTo(c[0]);
      for (size_t i = 1; i < c.size(); ++i) mutablePath().lineTo(c[i]);
      mutablePath().closeFigure();
    }
  }
  return L;
}

}  // namespace kv::platform
