#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/web/web_element.h"
#include "program.h"

// What the page's canvases hold, read back through the page's own elements (page.js keeps
// them in FC.elements by their number).

EM_JS(void, ReadCanvasSize, (int Id, int* Width, int* Height), {
  var canvas = FC.elements[Id];
  HEAP32[Width >> 2] = canvas.width;
  HEAP32[Height >> 2] = canvas.height;
});

// The canvas's backing store as R, G, B, A bytes, row 0 first.
EM_JS(void, ReadCanvasRgba, (int Id, std::uint8_t* Out), {
  var canvas = FC.elements[Id];
  HEAPU8.set(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data, Out);
});

// The page puts rows onto a canvas with one putImageData each. Wrapped here, from the first
// watch on, it counts the puts on each canvas, and the page's own script stays as it ships.
EM_JS(void, CountCanvasPuts, (), {
  var context = CanvasRenderingContext2D.prototype;
  if (context.fcPutsCounted) return;
  var put = context.putImageData;
  context.putImageData = function() {
    this.canvas.fcPuts = (this.canvas.fcPuts || 0) + 1;
    return put.apply(this, arguments);
  };
  context.fcPutsCounted = true;
});

EM_JS(int, CanvasPuts, (int Id), { return FC.elements[Id].fcPuts || 0; });

::testing::AssertionResult ScreenShows(TImage& Image) {
  const std::int32_t Canvas = Image.Widget()->Id;
  const TBitmap& Bitmap = Image.Bitmap();
  int Width = 0, Height = 0;
  ReadCanvasSize(Canvas, &Width, &Height);
  if (Width != Bitmap.Width() || Height != Bitmap.Height())
    return ::testing::AssertionFailure() << "the canvas holds " << Width << " x " << Height << " of a bitmap of "
                                         << Bitmap.Width() << " x " << Bitmap.Height();
  std::vector<std::uint8_t> Shown(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4);
  ReadCanvasRgba(Canvas, Shown.data());
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      const TRgb Held = BitmapPixel(Bitmap, X, Y);
      const std::uint8_t* S = Shown.data() + (static_cast<std::size_t>(Y) * Width + X) * 4;
      const TRgb OnCanvas{S[0], S[1], S[2]};
      if (OnCanvas != Held || S[3] != 255)
        return ::testing::AssertionFailure() << "pixel (" << X << ", " << Y << ") is " << OnCanvas << " of opacity "
                                             << int(S[3]) << " on the canvas and " << Held << " in the bitmap";
    }
  return ::testing::AssertionSuccess();
}

struct TPaints::TWatch {
  std::int32_t Canvas;
  int Before;
};

TPaints::TPaints() {
  CountCanvasPuts();
  const std::int32_t Canvas = Draw2D->Image1->Widget()->Id;
  Watch_ = new TWatch{Canvas, CanvasPuts(Canvas)};
}

TPaints::~TPaints() { delete Watch_; }

int TPaints::Count() const { return CanvasPuts(Watch_->Canvas) - Watch_->Before; }
