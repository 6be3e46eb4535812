#pragma once

#include <memory>

// A radix-2 fast Fourier transform over re and im, in place, with a Hann
// window. All arrays and the sine and cosine tables are allocated when the
// order is set; the transform and the window allocate nothing. A smaller
// order keeps the larger arrays. The forward transform computes
// X[k] = sum of x[n] e^(+2 pi i kn / size); the inverse uses the conjugate
// and divides by size. Not copyable: copyOrder sizes another one alike.
class waveFft {
public:
  // Orders outside these limits are refused.
  static const int kMinOrder = 1;
  static const int kMaxOrder = 20;

  waveFft();
  virtual ~waveFft();
  waveFft(const waveFft&) = delete;
  waveFft& operator=(const waveFft&) = delete;

  virtual bool freeTables();
  // Reorders size elements of the array by bit-reversed index.
  virtual bool bitReverse(double* values);
  // Frees everything; order and size become 0.
  virtual bool release();
  virtual bool setOrderAgain(int n);
  virtual bool copyOrder(const waveFft& other);
  // Same order: nothing. A larger one releases everything first. False, with
  // everything released, when the arrays cannot be had; false and unchanged
  // for an order outside the limits.
  virtual bool setOrder(int n);
  // Decimation in frequency over re and im together, then bit reversal.
  // False when no order is set.
  virtual bool transform(bool inverse, bool normalise);
  // re[i] *= 0.5 - 0.5 cos(2 pi i / size).
  virtual bool applyHannWindow();

  std::unique_ptr<double[]> re;
  std::unique_ptr<double[]> im;
  int order;  // log2 of size; 0 until an order is set
  int size;   // 2^order once allocated, else 0
  std::unique_ptr<double[]> sinFwd;  // sin(2 pi i / size)
  std::unique_ptr<double[]> cosFwd;
  std::unique_ptr<double[]> sinInv;  // sin(-2 pi i / size)
  std::unique_ptr<double[]> cosInv;
  std::unique_ptr<double[]> scratch;  // the bit reversal's copy
};
