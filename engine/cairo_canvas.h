// The raster canvas: draws with Cairo into an ARGB32 (premultiplied) image surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas.h"

typedef struct _cairo cairo_t;

namespace orvanta::engine {

// The first row of a picture from which every pixel down to its bottom is opaque; its height
// when its last row is not. Found once and kept with the picture.
int opaqueFromRow(const Image& img);
// A large rectangle round the middle of a picture inside which every pixel is opaque (empty when
// its middle pixel is not). Found once and kept with the picture.
Rect opaqueCore(const Image& img);

// Blurred masks of a device sigma this size are made on a grid this many pixels per cell (1: full
// size); the blur leaves no detail the coarser grid would lose.
constexpr int kMaxBlurCell = 4;
int blurCell(double sigma);

// Every copy the canvases keep to draw faster (pictures scaled once, texts drawn once) counts
// against one budget in bytes, so that memory stays bounded however many pictures and texts are
// drawn; past it, draws are made directly. The bytes the kept copies hold now.
size_t keptCopyBytes();
// Sets the budget (256 MB unless set); copies already kept stay.
void setKeptCopyBudget(size_t bytes);
// Gives up the scaled copies kept for a picture (one kept for later while nobody draws it), so
// that they do not hold the budget from the pictures drawn now.
void dropKeptCopies(const Image& picture);

class CairoCanvas : public Canvas {
 public:
  // A new transparent surface of this size, owned by the canvas.
  CairoCanvas(int width, int height);
  // Draws onto an existing Cairo image surface (the canvas takes its own reference).
  explicit CairoCanvas(cairo_surface_t* surface);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }

  void save() override;
  void restore() override;
  int saveCount() const override { return 1 + int(stack_.size()); }
  void saveLayer(std::optional<Rect> bounds, double opacity, BlendMode blend = BlendMode::srcOver) override;

  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;

  void clipRect(Rect r, bool antiAlias = true) override;
  void clipRRect(Rect r, double radius, bool antiAlias = true) override;
  void clipPath(const Path& p, bool antiAlias = true) override;

  void drawRect(Rect r, const Paint& p) override;
  void drawRRect(Rect r, double radius, const Paint& p) override;
  void drawCircle(Point c, double radius, const Paint& p) override;
  void drawOval(Rect r, const Paint& p) override;
  void drawLine(Point a, Point b, const Paint& p) override;
  void drawPath(const Path& path, const Paint& p) override;
  void drawImageRect(const Image& img, Rect src, Rect dst, const Paint& p) override;
  void drawText(const TextLayout& layout, Point origin) override;

  // Fills the whole surface with one colour, ignoring transform and clip.
  void clear(Color c);
  // The current transform (local -> device pixels).
  Affine transform() const;
  // One pixel (not premultiplied) of what has been drawn so far; transparent outside.
  Color pixel(int x, int y) const;
  // A copy of the pixels as a picture.
  ImageRef snapshot(const std::string& name = "snapshot") const;
  // Writes the pixels as a PNG file; false when it cannot be written.
  bool writePng(const std::string& path) const;

  // For presenting: finish pending drawing, then read width() x height() pixels of stride()
  // bytes per row. Each pixel is a native-endian uint32 0xAARRGGBB, premultiplied (on
  // little-endian machines the bytes are B, G, R, A: SDL_PIXELFORMAT_ARGB8888).
  void flush() const;
  const uint8_t* data() const;
  int stride() const;

  // Whether this canvas notes the pictures and texts it draws and makes the copies kept of them
  // (true), or only draws from copies already made (false): of the canvases drawing the bands of
  // one frame, one keeps the notes, as one canvas drawing the whole frame would.
  void setKeepsCopies(bool keeps) { keepsCopies_ = keeps; }

  cairo_surface_t* surface() const { return surface_; }
  cairo_t* context() const { return cr_; }

 private:
  struct Saved {
    bool layer;
    double opacity;
    BlendMode blend;
  };
  // A simple shape by its kind and numbers, so that a blurred mask made for it can be found again.
  struct Shape {
    int kind = 0;  // 1 rect, 2 rounded rect, 3 circle, 4 oval
    Rect rect;
    double radius = 0;
  };
  // A blurred mask kept for a shape drawn again the same way relative to the mask's corner.
  struct BlurKey {
    Shape shape;
    double xx = 0, yx = 0, xy = 0, yy = 0, x0 = 0, y0 = 0;  // user -> mask pixels
    double sigma = 0, strokeWidth = 0;
    int cell = 0, width = 0, height = 0, cap = 0, join = 0;
    bool stroke = false, antiAlias = true;
    bool operator==(const BlurKey& o) const {
      return shape.kind == o.shape.kind && shape.rect == o.shape.rect && shape.radius == o.shape.radius &&
             xx == o.xx && yx == o.yx && xy == o.xy && yy == o.yy && x0 == o.x0 && y0 == o.y0 && sigma == o.sigma &&
             strokeWidth == o.strokeWidth && cell == o.cell && width == o.width && height == o.height &&
             cap == o.cap && join == o.join && stroke == o.stroke && antiAlias == o.antiAlias;
    }
  };
  struct KeptMask {
    BlurKey key;
    std::vector<uint8_t> plane;
    int stride = 0;
    uint64_t used = 0;
  };
  template <class Build>
  void drawShape(const Paint& p, bool strokeOnly, Build&& build, const Shape* shape = nullptr);
  template <class Render>
  void drawBlurred(Rect deviceBounds, double deviceSigma, Render&& render, const BlurKey* key = nullptr);
  void setSource(const Paint& p);
  void setStroke(const Paint& p);
  // The source through an A8 mask whose corner is at device pixel (x, y).
  void paintMask(uint8_t* plane, int stride, int x, int y, int width, int height);
  // Text drawn glyph by glyph (and its shadows), with no kept copy.
  void drawTextDirect(const TextLayout& layout, Point origin);
  // Text drawn from a kept copy of it at this scale and place within a pixel; false when there
  // is none (yet) and the text is to be drawn directly.
  bool drawTextFromCopy(const TextLayout& layout, Point origin);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool keepsCopies_ = true;
  int width_ = 0, height_ = 0;
  std::vector<Saved> stack_;
  // Scratch planes for blurred masks, reused between draws.
  std::vector<uint8_t> blurA_, blurB_, blurFull_;
  std::vector<uint16_t> blurRows_;
  // Blurred masks of shapes drawn the same way on more than one frame (a button's glow), and the
  // keys of the masks made lately, so that only a mask asked for again is kept.
  std::vector<KeptMask> keptMasks_;
  std::vector<BlurKey> recentMasks_;
  size_t nextRecent_ = 0;
  uint64_t maskUses_ = 0;
};

}  // namespace orvanta::engine
