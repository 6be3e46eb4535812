#include "suFloatGuard.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>
#include <limits>

namespace {

const unsigned kBoth = suFloatGuard::kFlushToZero | suFloatGuard::kDenormalsAreZero;

// Sets the thread's two bits as given for the test's span and puts the
// whole word back after it.
class GivenBits {
public:
  explicit GivenBits(unsigned bits) : m_saved(_mm_getcsr()) { _mm_setcsr((m_saved & ~kBoth) | bits); }
  ~GivenBits() { _mm_setcsr(m_saved); }

private:
  unsigned m_saved;
};

// Through volatile, so the compiler folds nothing at build time.
double product(double a, double b) {
  volatile double x = a, y = b;
  return x * y;
}

}  // namespace

// Whatever the two bits were, the scope sets both and gives each back.
TEST(suFloatGuard, SetsBothBitsAndGivesBackWhatItFound) {
  for (unsigned before : {0u, suFloatGuard::kFlushToZero, suFloatGuard::kDenormalsAreZero, kBoth}) {
    SCOPED_TRACE(before);
    GivenBits given(before);
    const unsigned word = suFloatGuard::controlWord();
    {
      suFloatGuard outer;
      EXPECT_TRUE(suFloatGuard::flushing());
      EXPECT_EQ(word | kBoth, suFloatGuard::controlWord());
      {
        suFloatGuard inner;
        EXPECT_TRUE(suFloatGuard::flushing());
      }
      EXPECT_TRUE(suFloatGuard::flushing());  // the inner scope found both set
    }
    EXPECT_EQ(word, suFloatGuard::controlWord());
    EXPECT_EQ(before == kBoth, suFloatGuard::flushing());
  }
}

// Inside, a result below the normal range is 0 and a subnormal operand
// counts as 0; outside, both stay subnormal.
TEST(suFloatGuard, FlushesSubnormalResultsAndOperandsInside) {
  GivenBits given(0);
  const double tiny = product(1e-300, 1e-10);
  ASSERT_EQ(FP_SUBNORMAL, std::fpclassify(tiny));
  EXPECT_EQ(FP_SUBNORMAL, std::fpclassify(product(tiny, 1.0)));
  {
    suFloatGuard flush;
    EXPECT_EQ(0.0, product(1e-300, 1e-10));
    EXPECT_EQ(0.0, product(tiny, 1.0));
    EXPECT_EQ(0.0, product(tiny, 1e300));  // read as 0, not as 1e-310
    EXPECT_DOUBLE_EQ(1e-290, product(1e-280, 1e-10));  // normal results unchanged
  }
  EXPECT_EQ(FP_SUBNORMAL, std::fpclassify(product(1e-300, 1e-10)));
}

// An exception flag raised inside the scope is still raised after it: the
// scope gives back only its two bits.
TEST(suFloatGuard, KeepsTheFlagsRaisedInside) {
  const unsigned kDivideByZero = 0x0004u;
  GivenBits given(0);
  _mm_setcsr(_mm_getcsr() & ~kDivideByZero);
  {
    suFloatGuard flush;
    volatile double zero = 0.0;
    volatile double r = 1.0 / zero;
    (void)r;
  }
  EXPECT_NE(0u, suFloatGuard::controlWord() & kDivideByZero);
  _mm_setcsr(_mm_getcsr() & ~kDivideByZero);
}

TEST(suFloatGuard, CleanZeroesOnlyNanAndInfinity) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double sub = std::numeric_limits<double>::denorm_min();
  const double max = std::numeric_limits<double>::max();
  const struct {
    double in, out;
  } cases[] = {{nan, 0.0}, {-nan, 0.0}, {inf, 0.0}, {-inf, 0.0}, {max, max}, {-max, -max},
               {sub, sub}, {-sub, -sub}, {0.0, 0.0}, {-0.5, -0.5}, {1e300, 1e300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, suFloatClean(c.in));
  }
  EXPECT_TRUE(std::signbit(suFloatClean(-0.0)));
}
